#pragma once
#include "game/city/CityMap.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// The player's bus root at `start`, drivable at once and tagged "Player": the rigid body on its
/// wheel colliders ("Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR") placed for the chosen bus,
/// its solid box and trigger box, the vehicle controller read from keyboard, gamepad and touch,
/// the head, rear, brake and indicator lamps, the first-person camera anchor, and a
/// BusSpawnManager ("Bus Spawn Manager") wired to all of it, to the main camera's chase camera
/// and to the bus buttons it adds to the HUD. The chosen bus body and driver spawn when the
/// scene wakes.
eng::GameObject* BuildPlayerBus(eng::Scene& scene, const CityMap::Place& start);
