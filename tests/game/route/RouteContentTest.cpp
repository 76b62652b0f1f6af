// What the career routes ask of the map, driven along the paths the game's own navigation gives:
// the village starts begin in the village, several routes go through a toll plaza on the way,
// and level index 11, which starts on a small tank, passes a fuel station early on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMesh.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/RouteData.h"
#include "tests/game/route/RouteFixture.h"

namespace {

eng::Vec2 XZ(eng::Vec3 p) {
    return {p.x, p.z};
}

/// The navigation path from the level's spawn point through every stop of its route.
std::vector<eng::Vec3> Drive(const RouteDesign& r) {
    const CityMap& map = CityMap::First();
    std::vector<eng::Vec3> all;
    eng::Vec3 from = r.spawnPoint.position;
    std::vector<std::string> stops = r.pickUpStops;
    stops.push_back(r.dropOffStop);
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    // Onto the road surface, as the route line does with the bus and its target.
    auto onRoad = [&](eng::Vec3 p) { return mesh->SamplePosition(p, 10).position; };
    from = onRoad(from);
    for (const std::string& id : stops) {
        const eng::Vec3 to = onRoad(map.FindPlace(id)->position);
        std::vector<eng::Vec3> corners;
        EXPECT_EQ(mesh->CalculatePath(from, to, corners), eng::NavMeshPathStatus::Complete) << id;
        all.insert(all.end(), corners.begin(), corners.end());
        from = to;
    }
    return all;
}

/// Metres along the path before it first comes within `reach` of `p`; negative if it never does.
float MetresTo(const std::vector<eng::Vec3>& path, eng::Vec2 p, float reach) {
    float along = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const eng::Vec2 a = XZ(path[i]), b = XZ(path[i + 1]);
        const float len = glm::distance(a, b);
        for (float d = 0; d <= len; d += 1.0f) {
            if (glm::distance(glm::mix(a, b, len > 0 ? d / len : 0.0f), p) < reach)
                return along + d;
        }
        along += len;
    }
    return -1;
}

TEST(CareerRoutes, VillageStartsBeginInTheVillageAndNoOtherLevelDoes) {
    const CityMap& map = CityMap::First();
    const LevelDataContainer catalogue;
    int villageStarts = 0;
    for (const RouteDesign& r : CareerRoutes()) {
        SCOPED_TRACE(r.level);
        const bool village = catalogue.allLevels[static_cast<size_t>(r.level)].startingInVillage;
        villageStarts += village;
        EXPECT_EQ(map.InVillage(XZ(r.spawnPoint.position)), village);
    }
    EXPECT_EQ(villageStarts, 5);
}

TEST(CareerRoutes, SeveralLevelsGoThroughATollPlazaAndTheSmallTankPassesAStation) {
    routetest::Level level(4);
    ASSERT_NE(eng::NavMesh::Current(), nullptr);
    const CityMap& map = CityMap::First();
    int throughPlaza = 0;
    for (const RouteDesign& r : CareerRoutes()) {
        SCOPED_TRACE(r.level);
        const std::vector<eng::Vec3> path = Drive(r);
        for (const CityMap::Place& plaza : map.tollPlazas) {
            if (MetresTo(path, XZ(plaza.position), 7) >= 0) {
                ++throughPlaza;
                EXPECT_GT(r.level, 0) << "the first level has no plazas";
                break;
            }
        }
        if (r.level != 11) continue;
        // 30 % of a tank is some 75 s of driving: a station within the first 600 m.
        float nearest = -1;
        for (const CityMap::Place& station : map.fuelStations) {
            const float m = MetresTo(path, XZ(station.position), 20);
            if (m >= 0 && (nearest < 0 || m < nearest)) nearest = m;
        }
        EXPECT_GE(nearest, 0);
        EXPECT_LT(nearest, 600);
    }
    EXPECT_GE(throughPlaza, 5);
}

}  // namespace
