// The city's navigation mesh: built with every gameplay scene, it covers the roads and only the
// roads, so a route line between any two stops runs along the streets.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "game/city/RoadGeometry.h"
#include "tests/game/route/RouteFixture.h"

namespace {

using routetest::Ground;

/// Every `step` metres along the path, and at each corner, the point lies on some road.
void ExpectOnRoads(const CityMap& map, const std::vector<eng::Vec3>& corners,
                   const std::string& what) {
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_TRUE(OnAnyRoad(map, Ground(corners[i]), 0.05f))
            << what << ": corner " << i << " is off the road";
        if (i == 0) continue;
        const float len = glm::distance(corners[i - 1], corners[i]);
        for (float d = 2.5f; d < len; d += 2.5f) {
            const eng::Vec3 p = glm::mix(corners[i - 1], corners[i], d / len);
            ASSERT_TRUE(OnAnyRoad(map, Ground(p), 0.05f))
                << what << ": segment " << i << " cuts across a block";
        }
    }
}

TEST(CityNavigation, EveryRoadIsOnTheMeshAndBlocksAreNot) {
    routetest::Level level(0);
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    ASSERT_NE(mesh, nullptr) << "the gameplay scene builds its navigation mesh";
    const CityMap& map = CityMap::First();
    for (const auto& road : map.roads) {
        const eng::Vec2 mid = (map.NodePosition(road.from) + map.NodePosition(road.to)) * 0.5f;
        const eng::NavMeshHit hit = mesh->SamplePosition({mid.x, 0.02f, mid.y}, 0.5f);
        EXPECT_TRUE(hit.hit) << "road " << map.nodes[static_cast<size_t>(road.from)].id << " - "
                             << map.nodes[static_cast<size_t>(road.to)].id;
    }
    // The middle of a building's footprint is far from any road: no walkable surface there.
    int checked = 0;
    for (const auto& b : map.buildings) {
        if (OnAnyRoad(map, b.center, 6)) continue;
        EXPECT_FALSE(mesh->SamplePosition({b.center.x, 0, b.center.y}, 3).hit)
            << "building " << b.kind;
        if (++checked == 30) break;
    }
    EXPECT_EQ(checked, 30);
}

TEST(CityNavigation, PathsBetweenFarApartStopsFollowTheStreets) {
    routetest::Level level(0);
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    ASSERT_NE(mesh, nullptr);
    const CityMap& map = CityMap::First();
    // From a spread of stops, to the stop farthest from each: across the river, the village, the
    // avenues.
    for (size_t i = 0; i < map.stops.size(); i += 13) {
        const CityMap::Place& from = map.stops[i];
        const CityMap::Place* to = &from;
        for (const auto& s : map.stops)
            if (glm::distance(s.position, from.position) >
                glm::distance(to->position, from.position))
                to = &s;
        const std::string what = from.id + " -> " + to->id;
        const eng::NavMeshHit a = mesh->SamplePosition(from.position, 8),
                              b = mesh->SamplePosition(to->position, 8);
        ASSERT_TRUE(a.hit && b.hit) << what << ": a stop has road beside it";
        std::vector<eng::Vec3> corners;
        ASSERT_EQ(mesh->CalculatePath(a.position, b.position, corners),
                  eng::NavMeshPathStatus::Complete)
            << what;
        ASSERT_GE(corners.size(), 3u)
            << what << ": far-apart stops are never on one straight street";
        float length = 0;
        for (size_t k = 1; k < corners.size(); ++k)
            length += glm::distance(corners[k - 1], corners[k]);
        const float straight = glm::distance(a.position, b.position);
        EXPECT_GT(straight, 600) << what;
        EXPECT_GE(length, straight - 0.01f) << what;
        EXPECT_LT(length, straight * 1.8f)
            << what << ": the way is a sensible one through the grid";
        ExpectOnRoads(map, corners, what);
    }
}

}  // namespace
