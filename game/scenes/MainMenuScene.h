#pragma once

namespace eng {
class Scene;
class SceneManager;
}  // namespace eng

/// The "MainMenu" scene: the career levels as a grid of buttons, free ride, the balance, and the
/// loading screen in front of a gameplay scene.
void BuildMainMenuScene(eng::Scene& scene);
void RegisterMainMenuScene(eng::SceneManager& scenes);
