#pragma once
#include "game/city/CityMap.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// The city's static collision world under "City Colliders": the ground and the river channel,
/// road surfaces on the Road layer (one mesh shared with the navigation mesh), kerbs, buildings
/// tagged "Env" on the Environment layer, bridge railings, and the river's water trigger.
eng::GameObject* BuildCityColliders(eng::Scene& scene, const CityMap& map, bool village);
