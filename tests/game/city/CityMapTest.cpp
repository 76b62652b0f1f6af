/*
 * Checks the city map and the career routes laid over it, then feeds each loader a small broken
 * JSON file and compares the whole error text. The map tests read the shared CityMap::First() and
 * measure it on the ground plane: rectangles keep terminals clear of buildings, and OnAnyRoad
 * decides what touches or avoids a carriageway. The route tests use the same map, because a route
 * names its stops by id. Many thresholds are minimums, so the city can grow without edits here,
 * while the counts of fuel stations, terminals of either kind and routes are exact.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/data/DataFile.h"
#include "game/city/CityMap.h"
#include "game/city/RoadGeometry.h"
#include "game/level/RouteData.h"
#include "tests/support/TempDir.h"

namespace {

using Kind = CityMap::RoadKind;

// Takes centres and full sizes, and doubles the centre distance instead of halving the sizes. The
// strict comparison lets rectangles touch: two of width 10 with centres 10 apart give 20 < 20, so
// they do not overlap. Both axes must overlap at once.
bool RectsOverlap(eng::Vec2 ca, eng::Vec2 sa, eng::Vec2 cb, eng::Vec2 sb) {
    return std::abs(ca.x - cb.x) * 2 < sa.x + sb.x && std::abs(ca.y - cb.y) * 2 < sa.y + sb.y;
}

// Drops the height, so the y of the resulting Vec2 is the world z in each ground-plane check
// below.
eng::Vec2 XZ(eng::Vec3 p) {
    return {p.x, p.z};
}

TEST(CityMap, HasTheRoadNetworkTheRoutesNeed) {
    const CityMap& map = CityMap::First();
    EXPECT_GE(map.size.x, 1400);
    EXPECT_GE(map.JunctionCount(), 40);
    int lights = 0;
    for (const auto& n : map.nodes) lights += n.trafficLight;
    EXPECT_GE(lights, 12);
    auto count = [&](Kind k) {
        return std::count_if(map.roads.begin(), map.roads.end(),
                             [&](const auto& r) { return r.kind == k; });
    };
    EXPECT_GT(count(Kind::Street), 50);
    EXPECT_GT(count(Kind::Avenue), 5);
    EXPECT_GT(count(Kind::Highway), 2);
    EXPECT_GT(count(Kind::Village), 3);
    // The label alone is not enough: a Village road must also be narrower than 8 and an Avenue
    // must have at least 4 lanes, so relabelling ordinary roads to reach the counts above fails
    // here.
    for (const auto& r : map.roads) {
        if (r.kind == Kind::Village) {
            EXPECT_LT(r.width, 8);
        }
        if (r.kind == Kind::Avenue) {
            EXPECT_GE(r.lanes, 4);
        }
    }
    EXPECT_GE(
        std::count_if(map.roads.begin(), map.roads.end(), [](const auto& r) { return r.bridge; }),
        2);
}

TEST(CityMap, HasOpenWaterRightBesideARoad) {
    const CityMap& map = CityMap::First();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(map.water.empty());
    const auto& river = map.water.front().polygon;
    // The west bank is the smallest x among the first four corners, so the polygon needs at least
    // four points, in whatever order.
    const float riverWest = std::min({river[0].x, river[1].x, river[2].x, river[3].x});
    bool beside = false;
    for (const auto& r : map.roads) {
        if (r.bridge) continue;
        // Only roads with the same x at both ends can qualify. With a road at x = 100, 8 wide, and
        // the bank at x = 110, the road's edge is at 104 and the gap is 6, which counts.
        const eng::Vec2 a = map.NodePosition(r.from), b = map.NodePosition(r.to);
        // A road running along the bank, its edge within 15 m of the water.
        if (a.x == b.x && riverWest - (a.x + r.width / 2) > 0 &&
            riverWest - (a.x + r.width / 2) < 15)
            beside = true;
    }
    EXPECT_TRUE(beside);
}

TEST(CityMap, PlacesForEveryServiceStandBesideRoadsAndClearOfBuildings) {
    const CityMap& map = CityMap::First();
    EXPECT_GE(map.stops.size(), 40u);
    EXPECT_EQ(map.fuelStations.size(), 6u);
    EXPECT_GE(map.tollPlazas.size(), 2u);
    EXPECT_GE(map.spawnPoints.size(), 6u);
    int pickups = 0, departures = 0;
    for (const auto& t : map.terminals) {
        pickups += t.kind == "pickup";
        departures += t.kind == "departure";
        for (const auto& b : map.buildings)
            EXPECT_FALSE(RectsOverlap(XZ(t.position), t.size, b.center, b.size))
                << t.id << " is built over";
    }
    EXPECT_EQ(pickups, 2);
    EXPECT_EQ(departures, 2);
    for (const auto& s : map.stops) {
        // The two checks work as a pair: with no margin the stop must miss the roads, and with a
        // margin of 4 it must hit one. A stop therefore stands off the carriageway but close to
        // its edge.
        EXPECT_FALSE(OnAnyRoad(map, XZ(s.position))) << s.id << " stands on the carriageway";
        EXPECT_TRUE(OnAnyRoad(map, XZ(s.position), 4.0f)) << s.id << " is not beside a road";
    }
    // Unlike stops, spawn points, toll plazas and the free-ride start must lie on the carriageway
    // itself.
    for (const auto& s : map.spawnPoints) EXPECT_TRUE(OnAnyRoad(map, XZ(s.position))) << s.id;
    for (const auto& t : map.tollPlazas) EXPECT_TRUE(OnAnyRoad(map, XZ(t.position))) << t.id;
    EXPECT_TRUE(OnAnyRoad(map, XZ(map.freeRideStart.position)));
    EXPECT_NE(map.FindPlace("stop_00"), nullptr);
}

TEST(CityMap, BuildingsVaryAndNeverStandOnARoad) {
    const CityMap& map = CityMap::First();
    // Fatal, since the loop below would pass without checking anything on an empty list.
    ASSERT_GT(map.buildings.size(), 500u);
    float lowest = 1e9f, highest = 0;
    for (const auto& b : map.buildings) {
        lowest = std::min(lowest, b.height);
        highest = std::max(highest, b.height);
        // For a centre of (50, 50) and a size of (20, 10), half is (10, 5) and the corners are
        // (40, 45), (60, 55), (60, 45) and (40, 55). The assertion in the loop ends the test at
        // the first corner on a road, so one misplaced block does not flood the output.
        const eng::Vec2 half = b.size / 2.0f;
        for (eng::Vec2 corner :
             {b.center - half, b.center + half, b.center + eng::Vec2(half.x, -half.y),
              b.center + eng::Vec2(-half.x, half.y)})
            ASSERT_FALSE(OnAnyRoad(map, corner))
                << b.kind << " at " << b.center.x << "," << b.center.y;
    }
    EXPECT_LT(lowest, 8);
    EXPECT_GT(highest, 40);
}

TEST(CityMap, RoadSurfacesCoverEveryRoadCentreLine) {
    const CityMap& map = CityMap::First();
    const RoadGeometry g = RoadGeometry::Build(map);
    // One quad of two triangles for each road and each node: 60 roads and 40 nodes would give 200
    // triangles.
    EXPECT_EQ(g.TriangleCount(), 2 * (map.roads.size() + map.nodes.size()));
    for (const auto& v : g.vertices) EXPECT_FLOAT_EQ(v.y, 0.02f);
}

TEST(CityMap, ABadMapNamesTheFieldAtFault) {
    test::TempDir dir;
    const std::string path = dir.File("city.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file. Only nodes a and b exist, which makes the road's end at c the unknown
    // one.
    std::ofstream(path) << R"({"size":[100,100],"waterLevel":-1,"sidewalk":2,
        "nodes":[{"id":"a","x":0,"z":0},{"id":"b","x":10,"z":0}],
        "roads":[{"from":"a","to":"c","kind":"street","width":8,"lanes":2}]})";
    try {
        CityMap::Load(path);
        ADD_FAILURE() << "a road to an unknown node was accepted";
    } catch (const eng::DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "city.json: roads[0].to: expected the id of a node in 'nodes'");
    }
}

}  // namespace

namespace {

TEST(CareerRoutes, TwentyRoutesOfThreeToEightMinutesOverKnownStops) {
    const auto& routes = CareerRoutes();
    // Fatal, because routes[0] is read after the loop.
    ASSERT_EQ(routes.size(), 20u);
    int skipping = 0, oneStop = 0;
    std::set<std::string> firstStops;
    for (const RouteDesign& r : routes) {
        SCOPED_TRACE(r.level);
        EXPECT_GE(r.estimatedMinutes, 3.0f);
        EXPECT_LE(r.estimatedMinutes, 8.0f);
        EXPECT_EQ(r.passengersPerGroup, 4);
        EXPECT_TRUE(
            OnAnyRoad(CityMap::First(), {r.spawnPoint.position.x, r.spawnPoint.position.z}));
        skipping += r.SkipFirstStop;
        oneStop += r.pickUpStops.size() == 1;
        // A route without pick-ups is represented by its drop-off. The set drops duplicates, so
        // two routes sharing a first stop would leave 19 entries for 20 routes.
        firstStops.insert(r.pickUpStops.empty() ? r.dropOffStop : r.pickUpStops.front());
    }
    EXPECT_EQ(firstStops.size(), routes.size()) << "every route starts somewhere new";
    EXPECT_GE(skipping, 1);
    EXPECT_GE(oneStop, 1);
    EXPECT_TRUE(routes[0].plannedPickupTerminal.has_value())
        << "level 0 is designed around a terminal";
}

TEST(CareerRoutes, AStopTheMapDoesNotHaveIsNamed) {
    test::TempDir dir;
    const std::string path = dir.File("routes.json");
    // The first stop is known and the second is not, hence index 1 in the message. The file holds
    // a single route, so the expected text also requires a bad stop to be reported ahead of a
    // wrong number of routes.
    std::ofstream(path)
        << R"({"routes": [{"level": 0, "spawnPoint": {"position": [0, 0, 0], "heading": 0},
        "pickUpStops": ["stop_00", "stop_nowhere"], "dropOffStop": "stop_01", "passengersPerGroup": 4,
        "IsTerminalPresent": false, "SkipFirstStop": false, "SkipLastStop": false}]})";
    try {
        LoadRoutes(path, CityMap::First());
        ADD_FAILURE() << "accepted";
    } catch (const eng::DataError& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "routes.json: routes[0].pickUpStops[1]: expected the id of a stop of the city map");
    }
}

}  // namespace
