#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "packages/vehicle/AIDriver.h"
#include "packages/vehicle/SelfDrive.h"
#include "packages/vehicle/Waypoints.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/packages/vehicle/VehicleFixture.h"

namespace {

using pkg::vehicle::AIDriver;
using pkg::vehicle::SelfDrive;
using pkg::vehicle::testmap::kEnvLayer;

// Distance from `p` to the closed polyline of the loop, on the ground plane.
float DistanceToLoop(const pkg::vehicle::WaypointContainer& loop, eng::Vec3 p) {
    float best = 1e9f;
    p.y = 0;
    for (int i = 0; i < loop.count(); ++i) {
        eng::Vec3 a = loop.At(i)->position(), b = loop.At(i + 1)->position();
        a.y = b.y = 0;
        const eng::Vec3 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

AIDriver* AddDriver(test::Drive& d, int startIndex) {
    auto* ai = d.car->gameObject()->AddComponent<AIDriver>();
    ai->SetPath(d.map.loop, startIndex);
    ai->targetSpeedKmh = 40;
    return ai;
}

TEST(AIDriver, DrivesTheWholeLoopOnThePath) {
    test::Drive d = test::OnLoop(pkg::vehicle::TrafficCar());
    AIDriver* ai = AddDriver(d, d.map.loop->Nearest(d.position()) + 1);
    const int count = d.map.loop->count();
    float worst = 0, fastest = 0;
    const bool done = d.h->StepUntil(
        [&] {
            worst = std::max(worst, DistanceToLoop(*d.map.loop, d.position()));
            fastest = std::max(fastest, d.speedKmh());
            return ai->waypointsPassed() >= count;
        },
        120);
    ASSERT_TRUE(done) << "passed " << ai->waypointsPassed() << " of " << count;
    EXPECT_LT(worst, 4.0f);
    EXPECT_GT(fastest, 30.0f);
    EXPECT_LT(fastest, 44.0f);
    EXPECT_FALSE(ai->obstacleAhead());
    // Back where it began, heading for the waypoint it first headed for.
    EXPECT_EQ(ai->currentWaypoint(),
              d.map.loop->Wrap(d.map.loop->Nearest(d.map.startPosition) + 1));
}

TEST(AIDriver, StopsBeforeABoxOnItsPath) {
    test::Drive d = test::OnLoop(pkg::vehicle::TrafficCar());
    test::MessageLog* boxLog = nullptr;
    eng::GameObject* box = nullptr;
    d.h->Build([&](eng::Scene& s) {
        // Across the west straight, 45 m ahead of the start.
        box = test::MakeBox(s, "Crate", d.map.startPosition + eng::Vec3(0, 1, 45), {4, 2, 1});
        box->SetLayer(kEnvLayer);
        boxLog = box->AddComponent<test::MessageLog>();
    });
    AIDriver* ai = AddDriver(d, d.map.loop->Nearest(d.position()) + 1);
    ai->obstacleLayers = eng::LayerBit(kEnvLayer);
    float fastest = 0;
    d.h->StepUntil(
        [&] { return (fastest = std::max(fastest, d.speedKmh())) > 25 && d.speedKmh() < 0.1f; },
        30);
    d.h->StepSeconds(2);
    const float nose =
        d.position().z + 2.1f + 0.3f;  // the car's box reaches 2.1 m ahead of its origin
    const float face = box->transform()->position().z - 0.5f;
    EXPECT_GT(fastest, 25.0f);
    EXPECT_LT(std::fabs(d.speedKmh()), 0.2f);
    EXPECT_TRUE(ai->obstacleAhead());
    EXPECT_GT(face - nose, 0.3f);
    EXPECT_LT(face - nose, 8.0f);
    EXPECT_EQ(boxLog->collisions, 0);

    // Once the way is clear it drives on.
    box->SetActive(false);
    d.h->StepSeconds(3);
    EXPECT_FALSE(ai->obstacleAhead());
    EXPECT_GT(d.speedKmh(), 10);
}

TEST(AIDriver, SwitchedOffReleasesThePedalsAndKeepsItsWaypoint) {
    test::Drive d = test::OnLoop(pkg::vehicle::TrafficCar());
    AIDriver* ai = AddDriver(d, d.map.loop->Nearest(d.position()) + 1);
    d.h->StepSeconds(6);
    const int heading = ai->currentWaypoint();
    ASSERT_GT(d.speedKmh(), 20);
    ai->SetEnabled(false);
    d.h->Step();
    EXPECT_EQ(d.car->throttleInput(), 0);
    EXPECT_EQ(ai->currentWaypoint(), heading);
    // The player's keys do not drive a traffic car whose driver is off.
    d.h->input().QueueKey(eng::KeyCode::W, true);
    d.h->StepSeconds(1);
    EXPECT_EQ(d.car->throttleInput(), 0);
    ai->SetCurrentWaypoint(heading + 2);
    ai->SetEnabled(true);
    d.h->Step(2);  // the controller reads what the driver set one step earlier
    EXPECT_EQ(ai->currentWaypoint(), d.map.loop->Wrap(heading + 2));
    EXPECT_GT(d.car->throttleInput() + d.car->brakeInput(), 0);
}

TEST(SelfDrive, DrivesOneLapThenStopsAndGivesControlBack) {
    test::Drive d = test::OnLoop(pkg::vehicle::CityBus());
    const eng::Vec3 start = d.position();
    auto* self = d.car->gameObject()->AddComponent<SelfDrive>();
    self->path = d.map.loop;
    self->laps = 1;
    int finishedCalls = 0;
    self->onFinished = [&](SelfDrive&) { ++finishedCalls; };
    ASSERT_TRUE(d.h->StepUntil([&] { return self->finished(); }, 150));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(self->waypointsPassed(), d.map.loop->count());
    // One lap of about 446 m at a bus's pace.
    EXPECT_GT(self->lapTime(), 25);
    EXPECT_LT(self->lapTime(), 90);
    d.h->StepSeconds(6);
    EXPECT_LT(std::fabs(d.speedKmh()), 0.5f);
    EXPECT_LT(glm::distance(d.position(), start), 20.0f);
    EXPECT_EQ(finishedCalls, 1);

    eng::Destroy(self);
    d.h->Step();
    EXPECT_FALSE(d.car->externalControl);
    d.h->input().QueueKey(eng::KeyCode::W, true);
    d.h->StepSeconds(2);
    EXPECT_GT(d.speedKmh(), 3);
}

}  // namespace

namespace {

bool InCorner(const pkg::vehicle::testmap::LoopShape& shape, eng::Vec3 p) {
    // The straights end `cornerRadius` short of the loop's outer edges.
    return std::fabs(p.x) > shape.width * 0.5f - shape.cornerRadius - 2 &&
           std::fabs(p.z) > shape.length * 0.5f - shape.cornerRadius - 2;
}

TEST(AIDriver, SlowsForCornersAndKeepsItsSpeedOnStraights) {
    test::Drive d = test::OnLoop(pkg::vehicle::TrafficCar());
    AIDriver* ai = AddDriver(d, d.map.loop->Nearest(d.position()) + 1);
    ai->targetSpeedKmh = 50;
    const pkg::vehicle::testmap::LoopShape shape;
    float slowestCorner = 1e9f, fastestStraight = 0;
    d.h->StepUntil(
        [&] {
            const eng::Vec3 p = d.position();
            if (InCorner(shape, p))
                slowestCorner = std::min(slowestCorner, d.speedKmh());
            else if (std::fabs(p.z) < 20)  // middle of the long straights
                fastestStraight = std::max(fastestStraight, d.speedKmh());
            return ai->waypointsPassed() >= d.map.loop->count();
        },
        120);
    EXPECT_NEAR(fastestStraight, 50, 3);
    // A 20 m bend at 2.5 m/s² sideways allows about 25 km/h.
    EXPECT_LT(slowestCorner, 32);
    EXPECT_GT(slowestCorner, 15);
}

// Two runs of the same traffic give the same poses to the last bit.
TEST(AIDriver, SameRunSameResult) {
    auto run = [] {
        test::Drive d = test::OnLoop(pkg::vehicle::TrafficCar());
        AddDriver(d, d.map.loop->Nearest(d.position()) + 1);
        d.h->StepSeconds(15);
        return std::make_pair(d.position(), d.car->transform()->rotation());
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

}  // namespace

namespace {

TEST(Waypoints, EachKnowsItsContainerAndItsPlace) {
    test::Drive d = test::OnLoop(pkg::vehicle::TrafficCar());
    pkg::vehicle::WaypointContainer* loop = d.map.loop;
    ASSERT_GT(loop->count(), 8);
    for (int i = 0; i < loop->count(); ++i) {
        auto* w = loop->At(i)->gameObject()->GetComponent<pkg::vehicle::Waypoint>();
        EXPECT_EQ(w->container(), loop);
        EXPECT_EQ(w->index(), i);
    }
    EXPECT_EQ(loop->At(loop->count()), loop->At(0));  // indices wrap round the loop
    EXPECT_EQ(loop->At(-1), loop->At(loop->count() - 1));
    // A point added later joins the end, and the container sees it at once.
    const int before = loop->count();
    pkg::vehicle::Waypoint* extra = loop->Add({0, 0, 0});
    EXPECT_EQ(loop->count(), before + 1);
    EXPECT_EQ(extra->index(), before);
    EXPECT_EQ(loop->Nearest({0.5f, 0, 0.5f}), before);
}

}  // namespace
