#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct AsyncOperation;
}  // namespace eng
class LevelDataContainer;

/// The level controller: one play of a level from scene start to leaving it. It sets the scene
/// up for the mode, switches the four screens (pause, HUD, level complete, level failed), pauses
/// and resumes, leaves through a loading screen, and runs the completion: reward, bonuses,
/// stars, cash credit and the unlock of the next level.
class GameManager : public eng::Behaviour {
public:
    static GameManager* ins;
    /// True when the player left through a next-level button: the menu then opens on level
    /// selection. Survives the scene change.
    static bool levelCompeleted;

    LevelDataContainer* levelDataContainer = nullptr;
    eng::Ref<eng::GameObject> levels, pathRenderer, allGamePlayCanvas, timer, settings, loading;
    int currentLevel = 0;
    /// [0] pause, [1] in-game HUD, [2] level complete, [3] level failed.
    std::array<eng::Ref<eng::GameObject>, 4> Canvas;
    eng::Ref<eng::Text> levelText, cashText;
    std::array<eng::Ref<eng::Text>, 4> rewardTexts;
    std::vector<eng::Ref<eng::GameObject>> rewardTextsHolder;
    std::array<int, 4> levelCompRewards{};
    std::vector<eng::Ref<eng::Button>> levelCompeleteBtns;
    std::array<eng::Ref<eng::Image>, 5> stars;
    std::vector<eng::Ref<eng::Image>> shiners;
    int starsToShow = 2;
    eng::Ref<eng::Button> nextLevelButton;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Image> fillImage;
    eng::Ref<eng::Text> loadingPercentAge;
    eng::Vec4 _pressedColor{0, 0, 0, 1};
    eng::Ref<eng::Transform> RandomWayPoints_BusStop2;

    void LevelCompeleted();
    void LevelFailed();
    void BTNPause();
    void BTNResume();
    /// The pause panel is up.
    bool paused() const;
    /// A level in play, its HUD in front: the pause button (and Escape) may pause it.
    bool CanPause() const;
    void BTNRestart();
    void BTNMainMenu();
    void BTNLoadNextLevel();
    void BTNNextLevel();
    void BTNShowCanvas(eng::GameObject* canvas);
    void BTNFakeImageButtonDown(eng::Image* image);
    void BTNFakeImageButtonUp(eng::Image* image);
    /// Empties the bus body's seats and squares its visual wheels (nothing without a body).
    void DisableBusSeats();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void BackKey();
    void ShowOnly(int screen);
    void MoveUnlockPointer();
    float HealthPercent() const;
    void LeaveWithLoading(std::shared_ptr<eng::AsyncOperation> load);
    eng::Routine IERewardSequence();
    eng::Routine IELoading(std::shared_ptr<eng::AsyncOperation> load);
};
