#pragma once
#include "game/scenes/CityMap.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// The player's bus root, drivable at once: the city-bus rigid body on its wheel colliders
/// ("Wheel_FL" ... "Wheel_BR"), its collision box and trigger, the vehicle controller read from
/// keyboard, gamepad and touch, and the starter bus body on top, tagged "Player". The main
/// camera follows it. Fitting the chosen bus and driver from the garage replaces the body later.
eng::GameObject* BuildPlayerBus(eng::Scene& scene, const CityMap::Place& start);
