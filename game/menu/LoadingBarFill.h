#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

/// Fills a bar from empty to full over `seconds` of real time once its object is shown: the
/// start-up screen's bar, which the menu watches to know when the start-up is over.
class LoadingBarFill : public eng::Behaviour {
public:
    eng::Ref<eng::Image> bar;
    float seconds = 1.5f;

    void OnEnable() override;
    void Update() override;
};
