#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class GameManager;

/// Builds the gameplay scene's HUD and its four screens (pause, in-game HUD, level complete with
/// its rows, stars and buttons, level failed) plus the loading screen, in the game's theme, and a
/// level controller and cash ledger wired to them. `levels` and `pathRenderer` are the scene's
/// level objects root and route line object (either may be null).
GameManager* BuildLevelScreens(eng::Scene& scene, eng::GameObject* levels, eng::GameObject* pathRenderer);
