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
/// behind a loading bar that fills on frame time. A locked level answers its press with a short
/// notice of what unlocks it. Escape (the phone's back button) asks whether to quit.
class LevelListMenu : public eng::Behaviour {
public:
    LevelDataContainer* levelDataContainer = nullptr;
    std::vector<eng::Ref<eng::Button>> levelButtons;
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Text> loadingPercent;
    float _fillImageSpeed = 2;
    /// "Quit the game?" with its yes and no buttons.
    eng::Ref<eng::GameObject> exitPanel;
    /// "Finish level N to unlock", shown for `noticeSeconds` after a locked level is pressed.
    eng::Ref<eng::GameObject> lockedNotice;
    eng::Ref<eng::Text> lockedNoticeText;
    float noticeSeconds = 2;

    /// Career level `levelNo` (0-based), behind the loading bar; an unknown level does nothing.
    void BTNLevelSelect(int levelNo);
    void BTNFreeRide();
    /// Starts the chosen play behind the loading bar.
    void LoadMainScene(const LevelChoice& choice);
    /// Locks and unlocks the level buttons from the stored unlock pointer. A locked button
    /// still takes presses (to tell why it is locked) but looks greyed.
    void RefreshLocks();
    bool IsUnlocked(int levelNo) const;

    /// Back: closes the quit question if it is open, otherwise opens it.
    void BTNBackButton();
    /// Quits the application (the store is written on the way out).
    void BTNExitYes();
    void BTNExitNo();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowLockedNotice(int levelNo);
    eng::Routine IELoadScene(std::shared_ptr<eng::AsyncOperation> load);
    eng::Routine IEHideNotice(int shownFor);
    bool loadingStarted_ = false;
    int noticeId_ = 0;
};
