#pragma once

namespace eng {
class Scene;
}

/// The start-up scene's content: the birth-year picker on the game's title and the loading bar
/// in front of the main menu, wired to a DOBManager.
void BuildStartupScreen(eng::Scene& scene);
