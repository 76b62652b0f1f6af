#pragma once
#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace app {

/// Starts career level `level` (0-based) the way a player does, through the menu's buttons: the
/// privacy question is accepted, then play, career, the level on the grid (opening every level
/// first with the grid's unlock-all when it is still locked, as this run's own store starts
/// fresh) and the level screen's play button; in the gameplay scene it presses start, then runs
/// `started`. Prints "menu: ..." lines on the way.
void StartLevelThroughMenu(eng::Engine& engine, int level, std::function<void()> started);

/// Walks every menu screen from a fresh first launch and saves a screenshot of each into `dir`
/// (startup-age.png, menu-starting.png, menu-privacy.png, menu-home.png, ...), then quits.
void StartMenuTour(eng::Engine& engine, std::string dir);

}  // namespace app
