/*
 * Measures the bus's performance on flat ground against fixed bands: acceleration, top speed,
 * stability and braking distance. The stability runs keep the worst roll over all their steps, and
 * the steering ones also the fewest grounded wheels, so a short tip in mid-manoeuvre still fails.
 * TimeTo does the run-up for several tests and leaves the throttle down, so a caller that wants
 * something else must set the pedals itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/packages/vehicle/VehicleFixture.h"

namespace {

using pkg::vehicle::CityBus;

// Seconds of full throttle from rest to `kmh`, or -1 if not reached within `limit`.
float TimeTo(test::Drive& d, float kmh, float limit) {
    d.Pedals(1, 0);
    const double start = eng::Time::time();
    // The -1 fails both kinds of check the callers make, at least 10 s and above 0, so a run that
    // times out can't pass as a quick one.
    if (!d.h->StepUntil([&] { return d.speedKmh() >= kmh; }, limit)) return -1;
    return static_cast<float>(eng::Time::time() - start);
}

TEST(BusHandling, AcceleratesFromRestTo50InTenToTwelveSeconds) {
    test::Drive d = test::OnFlatGround(CityBus());
    ASSERT_NEAR(d.speedKmh(), 0, 0.5f);
    const float t = TimeTo(d, 50, 20);
    RecordProperty("zeroTo50Seconds", std::to_string(t));
    std::printf("0-50 km/h: %.2f s\n", t);
    EXPECT_GE(t, 10.0f);
    EXPECT_LE(t, 12.0f);
}

TEST(BusHandling, TopSpeedIsAbout80AndStable) {
    test::Drive d = test::OnFlatGround(CityBus());
    d.Pedals(1, 0);
    // Time to settle at top speed first; otherwise low would record the run-up.
    d.h->StepSeconds(45);
    float low = 1e9f, high = 0, worstRoll = 0;
    const eng::Vec3 heading = d.car->transform()->forward();
    // Hold it flat out and watch it for ten seconds more.
    for (int i = 0; i < 500; ++i) {
        d.h->Step();
        low = std::min(low, d.speedKmh());
        high = std::max(high, d.speedKmh());
        worstRoll = std::max(worstRoll, std::fabs(d.RollDegrees()));
    }
    std::printf("top speed: %.1f..%.1f km/h, roll %.2f deg\n", low, high, worstRoll);
    EXPECT_GE(low, 76.0f);
    EXPECT_LE(high, 84.0f);
    EXPECT_LT(high - low, 2.0f);
    EXPECT_LT(worstRoll, 1.0f);
    EXPECT_GT(glm::dot(heading, d.car->transform()->forward()), 0.999f);
}

TEST(BusHandling, LaneChangeAtTopSpeedStaysUpright) {
    test::Drive d = test::OnFlatGround(CityBus());
    d.Pedals(1, 0);
    ASSERT_TRUE(d.h->StepUntil([&] { return d.speedKmh() >= 77; }, 60));
    float worstRoll = 0;
    int leastWheels = 4;
    // Half lock one way, half lock the other, then straight, each for 75 steps or 1.5 s. The last
    // leg lets the swing die out before the yaw rate is checked.
    for (float steer : {0.5f, -0.5f, 0.0f}) {
        d.Pedals(1, 0, steer);
        for (int i = 0; i < 75; ++i) {
            d.h->Step();
            worstRoll = std::max(worstRoll, std::fabs(d.RollDegrees()));
            leastWheels = std::min(leastWheels, d.WheelsOnGround());
        }
    }
    std::printf("lane change at top speed: roll %.2f deg, wheels %d\n", worstRoll, leastWheels);
    EXPECT_LT(worstRoll, 6.0f);
    EXPECT_EQ(leastWheels, 4);
    EXPECT_GT(d.speedKmh(), 60);
    EXPECT_LT(std::fabs(d.body()->angularVelocity().y), 0.2f);
}

TEST(BusHandling, FullBrakeFrom50StopsWithin25Metres) {
    test::Drive d = test::OnFlatGround(CityBus());
    ASSERT_GT(TimeTo(d, 50, 20), 0);
    const eng::Vec3 from = d.position();
    d.Pedals(0, 1);
    ASSERT_TRUE(d.h->StepUntil([&] { return d.speedKmh() < 0.5f; }, 10));
    const float metres = glm::distance(from, d.position());
    std::printf("brake 50-0: %.1f m\n", metres);
    // From 50 km/h (13.9 m/s), stopping in 25 m means an average of about 3.9 m/s², and in 8 m
    // about 12 m/s².
    EXPECT_LE(metres, 25.0f);
    EXPECT_GE(metres, 8.0f);  // a bus on tyres, not a wall
    EXPECT_EQ(d.car->brakeInput(), 1.0f);
}

TEST(BusHandling, CityTurnAt30DoesNotTip) {
    test::Drive d = test::OnFlatGround(CityBus());
    ASSERT_GT(TimeTo(d, 30, 20), 0);
    float worstRoll = 0, startYaw = d.car->transform()->eulerAngles().y, turned = 0,
          lastYaw = startYaw;
    int leastWheels = 4;
    // Full lock at 30 km/h, holding the speed: a tight right-angle city corner and beyond.
    for (int i = 0; i < 400; ++i) {
        const float error = 30 - d.speedKmh();
        // Throttle grows with the shortfall: at 27 km/h it is 3 / 5 = 0.6. Between 30 and 32 km/h
        // neither pedal is pressed, which keeps throttle and brake from alternating.
        d.Pedals(std::clamp(error / 5, 0.0f, 1.0f), error < -2 ? 0.3f : 0.0f, 1.0f);
        d.h->Step();
        worstRoll = std::max(worstRoll, std::fabs(d.RollDegrees()));
        leastWheels = std::min(leastWheels, d.WheelsOnGround());
        const float yaw = d.car->transform()->eulerAngles().y;
        // Yaw wraps at a full turn, so the signed steps are added up: from 359 to 1 counts as 2,
        // where last minus first would lose whole turns.
        turned += eng::math::DeltaAngle(lastYaw, yaw);
        lastYaw = yaw;
    }
    std::printf("turn at 30: roll %.2f deg, wheels %d, turned %.0f deg, speed %.1f\n", worstRoll,
                leastWheels, turned, d.speedKmh());
    EXPECT_GT(turned, 180);  // it really went round
    EXPECT_LT(worstRoll, 8.0f);
    EXPECT_EQ(leastWheels, 4);
    EXPECT_GT(d.car->transform()->up().y, 0.98f);
}

}  // namespace
