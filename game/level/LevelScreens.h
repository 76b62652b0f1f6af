#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class GameManager;
namespace eng {
class Button;
class Text;
}  // namespace eng

/// What the route controller and the start screen need of the level UI.
struct LevelUi {
    GameManager* manager = nullptr;
    /// The door button the stops press; hidden until the bus arrives at a stop.
    eng::Button* doorButton = nullptr;
    /// Driving controls hidden while the bus stands at a pick-up stop.
    eng::GameObject* drivingControls = nullptr;
    eng::Text* timerText = nullptr;
};

struct GameplayContext;

/// Builds the gameplay scene's HUD (with the door button), its four screens (pause, in-game HUD,
/// level complete with its rows, stars and buttons, level failed) plus the loading screen, in the
/// game's theme, and a level controller and cash ledger wired to them and to the context's level
/// objects and route line (either may be null). Fills `context.ui`.
void BuildLevelScreens(GameplayContext& context);
