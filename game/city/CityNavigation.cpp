/*
 * Builds a navigation mesh from the same road geometry as the road collider, so that routes stay
 * on the drivable surface.
 */
#include "game/city/CityNavigation.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/city/RoadGeometry.h"

eng::NavMeshSettings CityNavigationSettings() {
    eng::NavMeshSettings s;
    // The 1.5 m agent radius below equals three of these cells.
    s.cellSize = 0.5f;
    s.cellHeight = 0.2f;
    s.agentHeight = 3.5f;
    // A bus is 2.5 m wide: 1.5 m from the kerb leaves its side mirrors over the road.
    s.agentRadius = 1.5f;
    s.agentMaxClimb = 0.6f;
    s.agentMaxSlope = 30.0f;
    return s;
}

eng::NavMeshSurface* BuildCityNavigation(eng::Scene& scene, const CityMap& map) {
    const RoadGeometry roads = RoadGeometry::Build(map);
    eng::NavMeshGeometry geometry;
    geometry.vertices = roads.vertices;
    geometry.indices.assign(roads.indices.begin(), roads.indices.end());
    eng::GameObject* go = scene.CreateObject("City Navigation");
    auto* surface = go->AddComponent<eng::NavMeshSurface>();
    // A failed build returns null, which callers must check, while the new object stays in the
    // scene.
    return surface->Build(geometry, CityNavigationSettings()) ? surface : nullptr;
}
