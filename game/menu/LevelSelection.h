#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

/// The drivers screen's route list: a button per level, open up to the saved progress with its
/// lock icon hidden, and closed while a driver is out on that route.
class LevelSelection : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Button>> levelsButtons;
    std::vector<eng::Ref<eng::Image>> lockIcon;
    /// Carried for the drivers screen; nothing here reads them.
    std::vector<eng::Ref<eng::Text>> timerText;
    std::vector<int> assignedTimer;

    void OnEnable() override;
};
