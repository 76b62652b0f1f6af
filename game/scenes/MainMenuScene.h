#pragma once

namespace eng {
class Scene;
class SceneManager;
}  // namespace eng

/// The "MainMenu" scene: the home screen with its top bar, mode and level selection with the
/// route map, settings, and the loading screen in front of a gameplay scene.
void BuildMainMenuScene(eng::Scene& scene);
void RegisterMainMenuScene(eng::SceneManager& scenes);
