// The career levels run with their traffic and pedestrians round the bus, and the autopilot
// judges which cars ahead stand in its way.
#include <gtest/gtest.h>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Find.h"
#include "game/traffic/PedestrianMover.h"
#include "game/traffic/TrafficSpawner.h"
#include "tests/game/route/RouteFixture.h"

namespace {

using eng::Vec3;
using routetest::FlatDistance;

// Boots real career levels and counts the traffic cars and walking pedestrians near the bus, then
// puts single cars before the autopilot's in-the-way check as plain numbers. The two suites share
// no state: the first steps a whole scene for each level index, while the second builds none,
// because the check works from the position, facing and speed it is handed.
class CareerTraffic : public ::testing::TestWithParam<int> {};

TEST_P(CareerTraffic, CarsAndPedestriansMoveAroundTheBus) {
    routetest::Level level(GetParam());
    level.h.StepSeconds(3);
    const Vec3 bus = level.BusPosition();
    int cars = 0;
    // An entry can be empty or inactive, so both are ruled out before its position is read; height
    // plays no part in the 250 limit.
    for (const auto& car : eng::DataAssets::Get<TrafficSpawner>().cars)
        if (car && car->activeInHierarchy() &&
            FlatDistance(car->transform()->position(), bus) < 250)
            ++cars;
    int people = 0;
    for (PedestrianMover* walker : eng::FindObjectsOfType<PedestrianMover>())
        if (walker->walking() && FlatDistance(walker->transform()->position(), bus) < 250) ++people;
    EXPECT_GE(cars, 4) << "level " << GetParam() + 1;
    EXPECT_GE(people, 20) << "level " << GetParam() + 1;
}

// Indices count from zero, so failure messages name these levels 1, 10 and 20.
INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, CareerTraffic, ::testing::Values(0, 9, 19));

struct CarCase {
    const char* what;
    Vec3 local;    // where the car stands, in the bus's space (x right, z ahead)
    Vec3 forward;  // which way it faces there
    float speed;   // m/s
    bool inTheWay;
};

class CarAhead : public ::testing::TestWithParam<CarCase> {};

TEST_P(CarAhead, BlocksTheBusOnlyWhenItStandsInItsPath) {
    const CarCase& c = GetParam();
    EXPECT_EQ(app::CarInTheWay(c.local, c.forward, c.speed, 1.25f), c.inTheWay) << c.what;
}

// Some cases differ in one value to pin down a boundary. At x 2.5, z 10, facing ahead, a car at
// speed 0 is clear but one at speed 3 blocks. Standing still, it blocks once x drops to 1.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarAhead,
    ::testing::Values(
        CarCase{"slower car ahead in the lane", {0, 0, 15}, {0, 0, 1}, 4, true},
        CarCase{"car stopped ahead in the lane", {0.3f, 0, 10}, {0, 0, 1}, 0, true},
        CarCase{"oncoming car in its own lane", {-3.5f, 0, 20}, {0, 0, -1}, 9, false},
        CarCase{"oncoming car waiting in its own lane", {-3.0f, 0, 8}, {0.1f, 0, -1}, 0, false},
        CarCase{"oncoming car head on in the bus's lane", {0, 0, 12}, {0, 0, -1}, 9, true},
        CarCase{"car crossing ahead", {0, 0, 10}, {1, 0, 0}, 6, true},
        CarCase{"car parked clear at the right", {2.5f, 0, 10}, {0, 0, 1}, 0, false},
        CarCase{"car stopped half in the bus's path", {1.8f, 0, 10}, {0, 0, 1}, 0, true},
        CarCase{"car nosing out of a side street", {3.6f, 0, 6}, {-0.9f, 0, -0.4f}, 0, true},
        CarCase{"car waiting well back in a side street", {6.5f, 0, 6}, {-1, 0, 0}, 0, false},
        CarCase{"car moving off from the right side", {2.5f, 0, 10}, {0, 0, 1}, 3, true}));

}  // namespace
