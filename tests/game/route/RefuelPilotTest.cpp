// The autopilot with its eye on the fuel gauge: with the tank low and a station's pull-in on its
// way it drives in, stops, pays on the station's panel and goes on to its target.
#include <gtest/gtest.h>

#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/LightPilot.h"
#include "app/autopilot/RefuelPilot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Preferences.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/road/FuelManager.h"
#include "tests/game/route/RouteFixture.h"

namespace {

using routetest::FlatDistance;

// Drives the bus past a fuel station with half a tank and checks how the refill is paid for, once
// from the balance and once by a rewarded advert. Both tests attach the pilots, set the balance,
// place the bus and point the route line at a target beyond the station, and only then step the
// scene. A callback from the refuel pilot writes to a local, and that change ends the wait. The
// balance, tank and line target are checked after it.
TEST(RefuelPilot, CallsAtAStationOnItsWayPaysAndDrivesOnToTheTarget) {
    routetest::Level level(0);
    level.h.Step(30);
    auto* pilot = app::AttachAutopilot(level.h.scene());
    auto* refuel = app::AttachRefuelPilot(level.h.scene());
    ASSERT_NE(pilot, nullptr);
    // It keeps to the lights on the way: the only charge is the refill.
    app::AttachLightPilot(level.h.scene(), *pilot);
    ASSERT_NE(refuel, nullptr);
    std::string station;
    // Zero doubles as "not refuelled yet": the wait below ends when the callback stores a price
    // above it.
    int paid = 0;
    refuel->onRefuelled = [&](const std::string& name, int price) {
        station = name;
        paid = price;
    };
    eng::PlayerPrefs::SetInt(keys::totalCash, 100);
    // Eastbound in the kerb lane a block before fuel_0, whose pull-in is on the next block.
    auto* body = level.bus->GetComponent<eng::Rigidbody>();
    // A heading of 90 degrees turns the bus to face along x. The target has the same z, so it lies
    // 125 m straight ahead, from -540 to -415.
    body->transform()->SetPositionAndRotation({-540, 0.6f, -103.4f}, eng::math::Euler(0, 90, 0));
    // Setting the pose leaves the body's velocity as it was, so it is cleared for a start from
    // rest.
    body->SetVelocity(eng::Vec3(0));
    eng::Transform* target = nullptr;
    level.h.Build([&](eng::Scene& s) {
        target = s.CreateObject("Beyond the station")->transform();
        target->SetPosition({-415, 0, -103.4f});
    });
    level.line->Retarget(target);
    FuelManager* fuel = FuelManager::ins;
    ASSERT_NE(fuel, nullptr);
    fuel->SetStartingFuel(50);
    ASSERT_TRUE(level.h.StepUntil([&] { return paid > 0; }, 120)) << fuel->_fuelAmount << " %";
    EXPECT_EQ(station, "fuel_0");
    EXPECT_EQ(paid, 30);
    EXPECT_FLOAT_EQ(fuel->_fuelAmount, 100);
    // The starting 100 less the price of 30; a fine or any other charge on the way would break
    // this sum.
    EXPECT_EQ(CashManager::Balance(), 70);
    EXPECT_EQ(level.line->target.Get(), target) << "the line leads on to the route's target";
    const eng::Vec3 point =
        level.h.scene().Find("fuel_0")->transform()->Find("Fuel Point")->position();
    EXPECT_LT(FlatDistance(level.BusPosition(), point), 8.0f) << "it stopped on the pull-in";
    // Arrived alone is not enough, as the state does not say where the bus stands; the distance
    // ties it to this target rather than to the pull-in.
    ASSERT_TRUE(level.h.StepUntil(
        [&] {
            return pilot->state() == app::Autopilot::State::Arrived &&
                   FlatDistance(level.BusPosition(), target->position()) < 6;
        },
        120));
}

TEST(RefuelPilot, ShortOfCashItWatchesTheRewardedAdvertForFuel) {
    // The last argument boots the adverts, which the first test leaves off; rendering stays off in
    // both.
    routetest::Level level(0, GameMode::Career, false, true);
    level.h.Step(30);
    auto* pilot = app::AttachAutopilot(level.h.scene());
    auto* refuel = app::AttachRefuelPilot(level.h.scene());
    ASSERT_NE(pilot, nullptr);
    ASSERT_NE(refuel, nullptr);
    app::AttachLightPilot(level.h.scene(), *pilot);  // a red-light fine would move the balance
    // The placeholder differs from any name the callback is expected to pass, so a change of value
    // shows that an advert was watched.
    std::string station = "none";
    int paid = 0, credited = 0;
    refuel->onWatchedAdvert = [&](const std::string& name) { station = name; };
    refuel->onRefuelled = [&](const std::string&, int price) { paid += price; };
    refuel->onTopUp = [&](int amount) { credited += amount; };
    // The same half-tank refill costs 30 in the test above, so 10 cannot cover it and the advert
    // is the way left to get fuel.
    eng::PlayerPrefs::SetInt(keys::totalCash, 10);
    auto* body = level.bus->GetComponent<eng::Rigidbody>();
    body->transform()->SetPositionAndRotation({-540, 0.6f, -103.4f}, eng::math::Euler(0, 90, 0));
    body->SetVelocity(eng::Vec3(0));
    eng::Transform* target = nullptr;
    level.h.Build([&](eng::Scene& s) {
        target = s.CreateObject("Beyond the station")->transform();
        target->SetPosition({-415, 0, -103.4f});
    });
    level.line->Retarget(target);
    FuelManager* fuel = FuelManager::ins;
    fuel->SetStartingFuel(50);
    ASSERT_TRUE(level.h.StepUntil([&] { return station != "none"; }, 120))
        << fuel->_fuelAmount << " % paid " << paid << " credited " << credited << " ads "
        << (Adverts::Current() != nullptr);
    EXPECT_EQ(station, "fuel_0");
    EXPECT_FLOAT_EQ(fuel->_fuelAmount, 100);
    EXPECT_EQ(CashManager::Balance(), 10) << "the advert paid, not the balance";
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(credited, 0) << "nothing is credited while adverts run";
    EXPECT_EQ(level.line->target.Get(), target) << "the line leads on to the route's target";
    ASSERT_TRUE(level.h.StepUntil(
        [&] {
            return pilot->state() == app::Autopilot::State::Arrived &&
                   FlatDistance(level.BusPosition(), target->position()) < 6;
        },
        120));
}

}  // namespace
