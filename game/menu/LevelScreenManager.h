#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiTexture.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng
class MainMenu;

/// One level on the route map: its dot, its dotted route in pieces, the end marker with the level
/// number, and its badge.
struct MapButtons {
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::Button> firstButton;
    std::vector<eng::Ref<eng::GameObject>> dottedLine;
    eng::Ref<eng::GameObject> routeButton;
    eng::Ref<eng::Text> levelNo;
    eng::Ref<eng::Image> bgImage;
    eng::Ref<eng::Text> bgLevelNumber;
};

/// The route map: a dot per level on the city, green badges on the open levels, and the tapped
/// level's route drawn piece by piece before the play button offers it. It opens on the latest
/// open level with its route already drawn.
class LevelScreenManager : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> parent;
    /// Seconds between the last route piece and the play button.
    float _delay = 0.3f;
    /// Seconds after each route piece.
    float _dotedLinedelay = 0.5f;
    eng::Ref<eng::GameObject> _levelSelectionScreen;
    std::vector<MapButtons> mapButtons;
    eng::Ref<eng::Button> _playButton;
    eng::Sprite _greenSprite;
    eng::Vec4 _greenColor{1, 1, 1, 1};
    /// "currentUnlockedLevel" as read at the last open check.
    int lockedLevels = 0;
    MainMenu* mainMenu = nullptr;

    /// Draws the tapped level's route (dot `levelIndex`, which the listener captured).
    void BTNRedDotPressed(int levelIndex);
    /// Draws level `levelIndex`'s route; when done, the play button runs `play`.
    void ShowRoute(int levelIndex, std::function<void()> play);
    /// Opens every level (the unlock pointer to the last of 20) and re-runs the open check.
    void UnlockAllLevels();
    /// Opens the badges and dots up to the stored unlock pointer.
    void OpenCheck();
    bool drawing() const { return IsRoutineRunning(running_); }

    void Start() override;
    void OnEnable() override;

private:
    void ClearMap();
    void PlayLatest();
    void PlayLevel(int levelIndex);
    void SetPlay(std::function<void()> play);
    eng::Routine IEAppearRouteButton(int levelIndex, std::function<void()> play);
    eng::RoutineHandle running_;
    bool started_ = false;
};
