#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/LevelChoice.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
struct AsyncOperation;
}  // namespace eng
class LevelDataContainer;

/// The menu's level list: every career level as a button (locked past the unlock pointer) and a
/// free-ride button. Choosing writes the hand-over asset and loads the level's gameplay scene
/// behind a loading bar that fills on frame time.
class LevelListMenu : public eng::Behaviour {
public:
    LevelDataContainer* levelDataContainer = nullptr;
    std::vector<eng::Ref<eng::Button>> levelButtons;
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Text> loadingPercent;
    float _fillImageSpeed = 2;

    /// Career level `levelNo` (0-based), behind the loading bar; an unknown level does nothing.
    void BTNLevelSelect(int levelNo);
    void BTNFreeRide();
    /// Starts the chosen play behind the loading bar.
    void LoadMainScene(const LevelChoice& choice);
    /// Locks and unlocks the level buttons from the stored unlock pointer.
    void RefreshLocks();

    void Awake() override;
    void Start() override;

private:
    eng::Routine IELoadScene(std::shared_ptr<eng::AsyncOperation> load);
};
