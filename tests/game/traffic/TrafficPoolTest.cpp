// The traffic pool around the bus: the no-repeat picker, respawn passes, the timers, the
// out-of-view mover and the traffic-free zones, through real cars on a small map.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/DataAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/AiDisabler.h"
#include "game/traffic/GetRandomIndexForAICar.h"
#include "game/traffic/RandomTrafficSpawner.h"
#include "game/traffic/TrafficSpawner.h"
#include "game/traffic/VisibilityMove.h"
#include "packages/vehicle/AIDriver.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/Waypoints.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace {

using test::BuildWorld;
using test::Square;

std::vector<eng::GameObject*> ActiveCars() {
    std::vector<eng::GameObject*> out;
    for (auto& car : eng::DataAssets::Get<TrafficSpawner>().cars)
        if (car && car->activeSelf()) out.push_back(car.Get());
    return out;
}

TEST(TrafficPicker, HandsOutEveryIndexOnceBeforeRepeating) {
    GetRandomIndexForAICar picker(7);
    std::set<int> first;
    for (int i = 0; i < 4; ++i) first.insert(picker.GenerateRandomNumber(4));
    EXPECT_EQ(first.size(), 4u);
    EXPECT_TRUE(picker.usedIndex().empty());  // cleared after the fourth
    // Three templates, four picks: the memory clears after the third, the fourth repeats one.
    std::set<int> three;
    for (int i = 0; i < 3; ++i) three.insert(picker.GenerateRandomNumber(3));
    EXPECT_EQ(three.size(), 3u);
    EXPECT_TRUE(three.count(picker.GenerateRandomNumber(3)));
    // Nothing to pick from: no endless draw.
    EXPECT_EQ(picker.GenerateRandomNumber(0), -1);
}

CityTraffic FourLoops() {
    CityTraffic t;
    // Loops ahead, behind, left and right of a bus at the origin, on alternating layers.
    t.laneLoops = {Square("ahead", 0, 80, 40, 8, 1), Square("behind", 0, -70, 40, 8, 2),
                   Square("left", -70, 20, 40, 8, 1), Square("right", 70, 20, 40, 8, 2)};
    return t;
}

TEST(TrafficSpawnerPass, PlacesOneDistinctCarPerProbeOnItsNearestLoop) {
    auto w = BuildWorld(FourLoops(), {0, 0.1f, 0}, {4, 0, 0, false});
    w.h->Step(2);
    const auto cars = ActiveCars();
    ASSERT_EQ(cars.size(), 4u);
    std::set<const pkg::vehicle::WaypointContainer*> loops;
    for (auto* car : cars) {
        auto* driver = car->GetComponent<pkg::vehicle::AIDriver>();
        ASSERT_TRUE(driver->path());
        loops.insert(driver->path());
        // Never dropped onto the bus.
        EXPECT_GT(glm::length(car->transform()->position() - w.bus->transform()->position()), 20);
    }
    EXPECT_EQ(loops.size(), 4u);
    // Each probe's car starts on the waypoint nearest that probe (on its layer): two loops of a
    // layer are in reach of each probe here, so any other choice lands elsewhere.
    auto* spawner = w.Find("Random Traffic Spawner")->GetComponent<RandomTrafficSpawner>();
    const eng::Vec3 offsets[] = {spawner->_offset1, spawner->_offset2, spawner->_offset3,
                                 spawner->_offset4};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 probe = w.bus->transform()->TransformPoint(offsets[i]);
        const eng::LayerMask layer =
            i % 2 == 0 ? spawner->_wayPointLayer1 : spawner->_wayPointLayer2;
        const pkg::vehicle::Waypoint* best = nullptr;
        for (auto* wp : eng::FindObjectsOfType<pkg::vehicle::Waypoint>())
            if ((layer & eng::LayerBit(wp->gameObject()->layer())) &&
                (!best || glm::length(wp->transform()->position() - probe) <
                              glm::length(best->transform()->position() - probe)))
                best = wp;
        ASSERT_NE(best, nullptr);
        float closest = 1e9f;
        for (auto* car : cars)
            closest = std::min(
                closest, glm::length(car->transform()->position() - best->transform()->position()));
        EXPECT_LT(closest, 1.5f) << "probe " << i;
    }
}

TEST(TrafficSpawnerPass, AProbeWithoutWaypointsInReachPlacesNothing) {
    // Probes 2 and 4 search the second layer, whose only loop is far out of their 100 m reach.
    CityTraffic t = FourLoops();
    t.laneLoops[1].layer = 1;
    t.laneLoops[3] = Square("far right", 400, 20, 40, 8, 2);
    auto w = BuildWorld(t, {0, 0.1f, 0}, {4, 0, 0, false});
    w.h->Step(2);
    EXPECT_EQ(ActiveCars().size(), 2u);
}

TEST(TrafficSpawnerTimers, NoRespawnWhileTrafficIsNearThenAtTheFirstClearCheck) {
    auto w = BuildWorld(FourLoops(), {0, 0.1f, 0}, {4, 0, 0, false});
    w.h->Step(2);
    auto* spawner = w.Find("Random Traffic Spawner")->GetComponent<RandomTrafficSpawner>();
    const auto before = ActiveCars();
    // The cars circle within 100 m of the bus: the 10 s check finds traffic near and keeps them.
    w.h->StepSeconds(11);
    EXPECT_EQ(ActiveCars(), before);
    // Move the bus far away: the next 5 s check respawns the pool around it.
    w.busBody()->SetKinematic(true);
    w.bus->transform()->SetPosition({0, 0.1f, 700});
    spawner->_playerTransform = w.bus->transform();
    w.h->StepSeconds(5.5);
    for (auto* car : ActiveCars())
        EXPECT_GT(glm::length(car->transform()->position() - eng::Vec3(0, 0, 0)), 150)
            << "a car was left near the old place";
}

TEST(TrafficOutOfView, SlidesAlongTheLoopItsDriverIsOnNow) {
    auto w = BuildWorld(FourLoops(), {0, 0.1f, 0}, {4, 0, 0, false});
    w.h->Step(2);
    eng::GameObject* car = ActiveCars().at(0);
    auto* move = car->GetComponent<VisibilityMove>();
    auto* driver = car->GetComponent<pkg::vehicle::AIDriver>();
    // Put the car on another loop, as a respawn does; the slide must follow the new loop.
    auto* other = w.Find("right")->GetComponent<pkg::vehicle::WaypointContainer>();
    if (driver->path() == other)
        other = w.Find("left")->GetComponent<pkg::vehicle::WaypointContainer>();
    driver->SetPath(other, 0);
    car->transform()->SetPosition(other->At(0)->position());
    w.h->StepSeconds(3);
    ASSERT_TRUE(move->moverRunning());  // no camera: never seen
    EXPECT_TRUE(car->GetComponent<eng::Rigidbody>()->isKinematic());
    const eng::Vec3 p = car->transform()->position();
    float nearest = 1e9f;
    for (int i = 0; i < other->count(); ++i)
        nearest = std::min(nearest, glm::length(other->At(i)->position() - p));
    EXPECT_LT(nearest, 8.5f) << "the car left the loop it was put on";
    EXPECT_GT(move->_currentPoint, 0);
    EXPECT_LT(move->_currentPoint, other->count());
}

TEST(TrafficOutOfView, ACarSeenAgainIsDrivenAndACarSwitchedOffComesBackDriven) {
    auto w = BuildWorld(FourLoops(), {0, 0.1f, 0}, {4, 0, 0, false}, true);
    w.h->Step(2);
    // The camera behind the bus looks up +Z: the car on the loop ahead is in view.
    eng::GameObject* seen = nullptr;
    for (auto* car : ActiveCars())
        if (car->GetComponent<pkg::vehicle::AIDriver>()->path() ==
            w.Find("ahead")->GetComponent<pkg::vehicle::WaypointContainer>())
            seen = car;
    ASSERT_TRUE(seen);
    w.h->StepSeconds(1);
    EXPECT_FALSE(seen->GetComponent<VisibilityMove>()->moverRunning());
    EXPECT_FALSE(seen->GetComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_TRUE(seen->GetComponent<pkg::vehicle::AIDriver>()->enabled());
    // Switched off and on again (a respawn pass) in view: driven again, not frozen kinematic.
    seen->SetActive(false);
    seen->SetActive(true);
    w.h->Step(3);
    EXPECT_FALSE(seen->GetComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_TRUE(seen->GetComponent<pkg::vehicle::VehicleController>()->enabled());
}

TEST(TrafficStranded, AnOverturnedCarLeavesTheStreetWhileUprightOnesDriveOn) {
    auto w = BuildWorld(FourLoops(), {0, 0.1f, 0}, {4, 0, 0, false}, true);
    w.h->Step(2);
    eng::GameObject* seen = nullptr;
    for (auto* car : ActiveCars())
        if (car->GetComponent<pkg::vehicle::AIDriver>()->path() ==
            w.Find("ahead")->GetComponent<pkg::vehicle::WaypointContainer>())
            seen = car;
    ASSERT_TRUE(seen);
    w.h->StepSeconds(1);
    ASSERT_FALSE(seen->GetComponent<eng::Rigidbody>()->isKinematic()) << "seen, so driven";
    // Knocked on its side where it stands: it would block its lane for good.
    eng::Transform* t = seen->transform();
    t->SetPositionAndRotation(t->position() + eng::Vec3(0, 1.0f, 0),
                              t->rotation() * eng::math::Euler(0, 0, 90));
    w.h->StepSeconds(1.5);
    EXPECT_TRUE(seen->activeSelf()) << "a moment on its side is not yet stranded";
    w.h->StepSeconds(3);
    EXPECT_FALSE(seen->activeSelf());
    EXPECT_EQ(ActiveCars().size(), 3u) << "the upright cars drive on";
}

TEST(TrafficFreeZone, HidesTrafficAndPeopleForTheBusOnly) {
    CityTraffic t = FourLoops();
    t.freeZones = {{"zone", {0, 40}, {20, 20}}};
    auto w = BuildWorld(t, {0, 0.1f, 0}, {4, 0, 0, false});
    w.h->Step(2);
    eng::GameObject* traffic = w.Find("Traffic");
    eng::GameObject* people = w.Find("Pedestrians");
    // A traffic car driven into the zone changes nothing.
    eng::GameObject* car = ActiveCars().at(0);
    car->GetComponent<eng::Rigidbody>()->SetKinematic(true);
    car->transform()->SetPosition({0, 0.1f, 40});
    w.h->Step(3);
    EXPECT_TRUE(traffic->activeSelf());
    car->transform()->SetPosition({0, 0.1f, 80});
    w.h->Step(3);
    // The bus in the zone hides both; out again, both come back.
    w.busBody()->SetKinematic(true);
    w.bus->transform()->SetPosition({0, 0.1f, 40});
    w.h->Step(3);
    EXPECT_FALSE(traffic->activeSelf());
    EXPECT_FALSE(people->activeSelf());
    w.bus->transform()->SetPosition({0, 0.1f, -20});
    w.h->Step(3);
    EXPECT_TRUE(traffic->activeSelf());
    EXPECT_TRUE(people->activeSelf());
}

}  // namespace
