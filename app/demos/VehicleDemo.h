#pragma once

namespace eng {
class SceneManager;
}

namespace app {

/// Registers "VehicleDemo": the city bus drives one lap of the test loop by itself, with two
/// traffic cars on the same loop ahead of it, logging its speed every five seconds and the lap
/// time at the end, then quits.
void RegisterVehicleDemo(eng::SceneManager& scenes);

}  // namespace app
