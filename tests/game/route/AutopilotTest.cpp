// The autopilot drives the player bus of a real gameplay scene (real physics, real navigation
// mesh) along the route line, stops at its target, re-plans for a new target and waits while
// the bus is held.
#include <gtest/gtest.h>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/RefuelPilot.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/RoadGeometry.h"
#include "game/road/FuelManager.h"
#include "tests/game/route/RouteFixture.h"

namespace {

using routetest::FlatDistance;

/// Which half of the road the bus is on, driving along a stretch between junctions: +1 the
/// right half, -1 the left, 0 anywhere else (a junction, a turn, standing still).
int RoadHalf(const routetest::Level& level) {
    const CityMap& map = CityMap::First();
    const eng::Vec3 p3 = level.BusPosition();
    const eng::Vec3 f3 = level.bus->transform()->forward();
    const eng::Vec2 p(p3.x, p3.z), forward = glm::normalize(eng::Vec2(f3.x, f3.z));
    if (level.car->speedKmh() < 10) return 0;
    for (const CityMap::Road& road : map.roads) {
        const eng::Vec2 a = map.nodes[static_cast<size_t>(road.from)].position;
        const eng::Vec2 b = map.nodes[static_cast<size_t>(road.to)].position;
        const float length = glm::distance(a, b);
        const eng::Vec2 along = (b - a) / length;
        const float t = glm::dot(p - a, along);
        if (t < 20 || t > length - 20) continue;  // clear of both junctions
        const eng::Vec2 side(along.y, -along.x);  // the road's right, from a to b
        const float offset = glm::dot(p - a, side);
        if (std::fabs(offset) > road.width / 2) continue;
        if (std::fabs(glm::dot(forward, along)) < 0.9f) return 0;  // not along it
        const float right = glm::dot(forward, along) > 0 ? offset : -offset;
        return right > 0.5f ? 1 : right < -0.5f ? -1 : 0;
    }
    return 0;
}

/// Watches a drive frame by frame: top speed, whether the bus left the road or tipped, and
/// which half of the road it kept to.
struct DriveLog {
    float topKmh = 0;
    int offRoadFrames = 0;
    float lowestUp = 1;
    int rightHalfFrames = 0, leftHalfFrames = 0;
    void Note(const routetest::Level& level) {
        topKmh = std::max(topKmh, level.car->speedKmh());
        const eng::Vec3 p = level.BusPosition();
        if (!OnAnyRoad(CityMap::First(), {p.x, p.z}, 0.5f)) ++offRoadFrames;
        lowestUp = std::min(lowestUp, level.bus->transform()->up().y);
        const int half = RoadHalf(level);
        rightHalfFrames += half > 0;
        leftHalfFrames += half < 0;
    }
};

struct Drive {
    routetest::Level level;
    app::Autopilot* pilot = nullptr;
    DriveLog log;
    explicit Drive(int index) : level(index) {
        level.h.Step(30);  // settle on the suspension
        pilot = app::AttachAutopilot(level.h.scene());
        // As in every autopilot run: level 5's first leg is longer than a tank lasts.
        app::AttachRefuelPilot(level.h.scene());
    }
    /// Steps until the autopilot has reached `count` targets, or `seconds` of game time ran out.
    bool Until(int count, double seconds) {
        return level.h.StepUntil(
            [&] {
                log.Note(level);
                return pilot->targetsReached() >= count;
            },
            seconds);
    }
};

class AutopilotLegs : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotLegs, DrivesFromTheSpawnPointToTheFirstStopAndStopsThere) {
    Drive d(GetParam());
    ASSERT_NE(d.pilot, nullptr);
    const RouteDesign& route = d.level.route();
    const std::string stopId = route.SkipFirstStop ? route.dropOffStop : route.pickUpStops.front();
    eng::Transform* stop = d.level.Marker(stopId);
    const float straight = FlatDistance(d.level.BusPosition(), stop->position());
    d.level.h.StepSeconds(1);
    EXPECT_EQ(d.pilot->state(), app::Autopilot::State::NoRoute) << "no target yet: it waits";
    EXPECT_LT(d.level.car->speedKmh(), 1);

    const float start = eng::Time::time();
    d.level.line->Retarget(stop);
    int reachedCalls = 0;
    d.pilot->onReachedTarget = [&](app::Autopilot&) { ++reachedCalls; };
    ASSERT_TRUE(d.Until(1, 360)) << stopId << " not reached; " << d.pilot->remainingDistance()
                                 << " m left, " << FuelManager::ins->_fuelAmount
                                 << " % in the tank";
    const float took = d.pilot->lastReachedTime() - start;
    EXPECT_EQ(reachedCalls, 1);
    EXPECT_EQ(d.pilot->state(), app::Autopilot::State::Arrived);
    EXPECT_LT(FlatDistance(d.level.BusPosition(), stop->position()), 6.0f)
        << "it pulls up beside the stop";
    EXPECT_LT(std::fabs(d.level.car->speedKmh()), 1.5f);
    // A city pace: between an average of 3 m/s and the cruise speed.
    EXPECT_LT(took, 10 + straight / 3.0f);
    EXPECT_GT(d.log.topKmh, 20.0f);
    EXPECT_LT(d.log.topKmh, d.pilot->cruiseKmh + 5);
    EXPECT_EQ(d.log.offRoadFrames, 0) << "the bus kept to the streets";
    // Out of the oncoming lane: on the right half of the road along the streets.
    EXPECT_GT(d.log.rightHalfFrames, 100);
    EXPECT_LT(d.log.leftHalfFrames, d.log.rightHalfFrames / 20);
    EXPECT_GT(d.log.lowestUp, 0.95f) << "upright all the way";
    // The line moved with the bus: it starts where the bus stands.
    EXPECT_LT(FlatDistance(d.level.line->linePoints().front(), d.level.BusPosition()), 1.5f);

    // Standing at the stop it stays put and does not count the stop again.
    d.level.h.StepSeconds(2);
    EXPECT_EQ(d.pilot->targetsReached(), 1);
    EXPECT_LT(FlatDistance(d.level.BusPosition(), stop->position()), 6.0f);
}

// Level 1: a straight first leg (level 0 drives into its terminal first); level 5 skips its
// pick-ups, so its first leg turns corners.
INSTANTIATE_TEST_SUITE_P(CareerRoutes, AutopilotLegs, ::testing::Values(1, 5));

TEST(Autopilot, WaitsWhileTheBusIsHeldThenDrivesOn) {
    Drive d(1);  // level 0's first leg leads through its terminal
    ASSERT_NE(d.pilot, nullptr);
    eng::Transform* stop = d.level.Marker(d.level.route().pickUpStops.front());
    d.level.line->Retarget(stop);
    d.level.h.StepSeconds(4);
    ASSERT_EQ(d.pilot->state(), app::Autopilot::State::Driving);
    eng::Rigidbody* body = d.level.car->body();
    // Hold the bus as the game's stations do.
    body->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
    d.level.h.StepSeconds(1);
    const eng::Vec3 heldAt = d.level.BusPosition();
    d.level.h.StepSeconds(3);
    EXPECT_EQ(d.pilot->state(), app::Autopilot::State::Held);
    EXPECT_GT(d.pilot->heldSeconds(), 3.5f);
    EXPECT_EQ(d.level.car->throttleInput(), 0) << "no throttle against the hold";
    EXPECT_GT(d.level.car->brakeInput(), 0.9f);
    EXPECT_LT(FlatDistance(d.level.BusPosition(), heldAt), 0.05f);
    EXPECT_EQ(d.pilot->targetsReached(), 0) << "being held is not arriving";

    body->SetConstraints(eng::RigidbodyConstraints::None);
    ASSERT_TRUE(d.Until(1, 120));
    EXPECT_LT(FlatDistance(d.level.BusPosition(), stop->position()), 6.0f);
}

TEST(Autopilot, ReplansWhenTheTargetMovesOn) {
    Drive d(0);
    ASSERT_NE(d.pilot, nullptr);
    const RouteDesign& route = d.level.route();
    eng::Transform* first = d.level.Marker(route.pickUpStops.front());
    d.level.line->Retarget(first);
    ASSERT_TRUE(d.Until(1, 120));
    // The next target is set while the bus stands at the first: the old line must not count.
    eng::Transform* next =
        d.level.Marker(route.pickUpStops.size() > 1 ? route.pickUpStops[1] : route.dropOffStop);
    d.level.line->Retarget(next);
    d.level.h.Step(3);
    EXPECT_EQ(d.pilot->targetsReached(), 1);
    const eng::Vec3 leftFrom = d.level.BusPosition();
    d.level.h.StepSeconds(4);
    EXPECT_EQ(d.pilot->state(), app::Autopilot::State::Driving);
    EXPECT_GT(FlatDistance(d.level.BusPosition(), leftFrom), 3.0f)
        << "it set off for the next stop";
    ASSERT_TRUE(d.Until(2, 300)) << d.pilot->remainingDistance() << " m left";
    EXPECT_LT(FlatDistance(d.level.BusPosition(), next->position()), 6.0f);
    EXPECT_EQ(d.log.offRoadFrames, 0);
}

}  // namespace
