// The "traffic" section of the city map: what the loader refuses, and what the shipped map has.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "game/city/CityMap.h"
#include "game/city/CityTraffic.h"

namespace {

// The text is parsed as if it came from a file named t.json and checked against 750 by 750, which
// the 900 in the "outside the map" case exceeds.
CityTraffic Read(const std::string& json) {
    return ReadCityTraffic(eng::DataNode::Parse(json, "t.json"), {750, 750});
}

// Both arguments are pasted into the JSON as they stand: `lanePoints` must be a whole array, while
// `extra` goes inside brackets, so "3" gives the list [3] and the default an empty one.
std::string Section(const std::string& lanePoints, const std::string& extra = "") {
    return R"({"laneLoops":[{"id":"a","kind":"city","layer":1,"points":)" + lanePoints +
           R"(}],"sidewalkLoops":[],"freeZones":[],"careerLevelsWithoutTraffic":[)" + extra + "]}";
}

TEST(TrafficData, RefusesLoopsACarCannotDrive) {
    struct Case {
        const char* what;
        std::string json;
    } cases[] = {
        {"two points", Section("[[0,0],[10,0]]")},
        {"a point on top of the next", Section("[[0,0],[10,0],[10,0.1],[0,10]]")},
        {"last point on the first", Section("[[0,0],[10,0],[0,10],[0,0.2]]")},
        {"outside the map", Section("[[0,0],[10,0],[0,900]]")},
        {"no such level", Section("[[0,0],[10,0],[0,10]]", "20")},
        {"third layer",
         R"({"laneLoops":[{"id":"a","kind":"city","layer":3,"points":[[0,0],[10,0],[0,10]]}],"sidewalkLoops":[],"freeZones":[],"careerLevelsWithoutTraffic":[]})"},
        {"no lane loop",
         R"({"laneLoops":[],"sidewalkLoops":[],"freeZones":[],"careerLevelsWithoutTraffic":[]})"},
    };
    for (const Case& c : cases) EXPECT_THROW(Read(c.json), eng::DataError) << c.what;
    // The accepted triangle is the control: the refused sections differ from it in one respect
    // each. Level 3 is listed, so it has no traffic, and level 4 is not.
    const CityTraffic ok = Read(Section("[[0,0],[10,0],[0,10]]", "3"));
    EXPECT_EQ(ok.laneLoops.at(0).points.size(), 3u);
    EXPECT_FALSE(ok.TrafficInCareerLevel(3));
    EXPECT_TRUE(ok.TrafficInCareerLevel(4));
}

TEST(TrafficData, ShippedCityHasLanesWalksZonesAndTheVillageRing) {
    const CityMap& map = CityMap::First();
    const CityTraffic& t = map.traffic;
    EXPECT_GE(t.laneLoops.size(), 40u);
    EXPECT_GE(t.sidewalkLoops.size(), 40u);
    EXPECT_GE(t.freeZones.size(), map.terminals.size());
    int village = 0, layer1 = 0, layer2 = 0;
    for (const auto& loop : t.laneLoops) {
        village += loop.kind == "village";
        (loop.layer == 1 ? layer1 : layer2)++;
    }
    EXPECT_EQ(village, 2);
    EXPECT_GT(layer1, 10);
    EXPECT_GT(layer2, 10);
    // Lane points lie on the road's right half: never on a building's footprint.
    for (const auto& loop : t.laneLoops) {
        for (eng::Vec2 p : loop.points) {
            for (const auto& b : map.buildings) {
                // The test below compares distances along the map axes, which fits only a building
                // that is not turned.
                if (b.rotation != 0) continue;
                // The second coordinate of a point is its place along the map's other ground axis,
                // not a height. With a centre at 100 and a size of 20, a point at 95 fails and one
                // exactly on the edge at 90 passes.
                ASSERT_FALSE(std::abs(p.x - b.center.x) < b.size.x / 2 &&
                             std::abs(p.y - b.center.y) < b.size.y / 2)
                    << loop.id << " runs through a building";
            }
        }
    }
}

}  // namespace
