#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class DriversManager;
class TimeManager;

/// What the drivers screen builder made.
struct DriversScreen {
    DriversManager* drivers = nullptr;
    TimeManager* timers = nullptr;
    eng::GameObject* screen = nullptr;
};

/// Builds the drivers screen under `parent` (a UI object that fills the menu's panel area): the
/// company's driver cards with hiring, the route list with each route's countdown, the route
/// panel that sends a hired driver, the collect button and the 3D view of the player's own
/// driver. The route timers live on their own object beside `parent`'s canvas, so they run
/// while the screen is closed.
DriversScreen BuildDriversScreen(eng::Engine& engine, eng::GameObject& parent);
