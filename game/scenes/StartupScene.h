#pragma once

namespace eng {
class Scene;
class SceneManager;
}  // namespace eng

/// The scene a run of the game starts in ("Startup"): the first launch's birth-year question,
/// then the main menu.
void BuildStartupScene(eng::Scene& scene);
/// Registers "Startup" after "MainMenu", which keeps build index 0.
void RegisterStartupScene(eng::SceneManager& scenes);
