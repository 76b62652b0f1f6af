#pragma once
#include "engine/nav/NavMesh.h"
#include "game/city/CityMap.h"

namespace eng {
class NavMeshSurface;
class Scene;
}  // namespace eng

/// How the city's navigation mesh is cut. The agent radius keeps paths a bus half-width plus a
/// little away from the kerbs, so a vehicle that follows the route line stays on the tarmac.
eng::NavMeshSettings CityNavigationSettings();

/// Adds the object "City Navigation" with a NavMeshSurface built from the road surfaces of `map`
/// (nothing else is walkable), so the route line finds its way along the streets. Null, with a
/// log line from the surface, when no mesh could be built.
eng::NavMeshSurface* BuildCityNavigation(eng::Scene& scene, const CityMap& map);
