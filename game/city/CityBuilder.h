#pragma once
#include "game/city/CityMap.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// How the city is dressed for a gameplay scene.
struct CityLook {
    bool night = false;
    /// Cities without the village leave its houses and lanes out (the highway still leads there).
    bool village = true;
};

/// Builds the city's static world under one root object "City": ground with the river cut out,
/// roads with markings, bridges, water, buildings, trees and lamps. Geometry is merged per map
/// chunk so the renderer culls and batches whole districts. Headless runs build the same objects.
eng::GameObject* BuildCityVisuals(eng::Scene& scene, const CityMap& map, const CityLook& look);
