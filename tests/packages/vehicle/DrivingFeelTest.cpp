// How the bus answers a player on keyboard or gamepad: steering that lets go after a tap, a
// narrower lock at speed, and a bus that slows by itself once the throttle is released.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/packages/vehicle/VehicleFixture.h"

namespace {

using pkg::vehicle::CityBus;

/// Brings the bus to `kmh` on the throttle, then lets go of every pedal.
void RollAt(test::Drive& d, float kmh) {
    d.Pedals(1, 0);
    ASSERT_TRUE(d.h->StepUntil([&] { return d.speedKmh() >= kmh; }, 30));
    d.Pedals(0, 0);
    d.car->externalControl = false;  // the player's keys and stick from here on
}

eng::GamepadState Stick(float x) {
    eng::GamepadState pad;
    pad.connected = true;
    pad.leftX = x;
    return pad;
}

struct Release {
    const char* name;
    float heldSeconds;  // how long the request is held before it lets go
    bool gamepad;       // the stick instead of the Right key
};

class SteeringReturns : public testing::TestWithParam<Release> {};

// After the key or stick lets go, the wheels are straight and the bus has stopped turning
// within half a second, and it has not swung on round the corner.
TEST_P(SteeringReturns, ToTheCentreWithinHalfASecondOfRelease) {
    const Release& k = GetParam();
    test::Drive d = test::OnFlatGround(CityBus());
    RollAt(d, 25);
    if (k.gamepad)
        d.h->input().SetGamepad(Stick(1));
    else
        d.h->input().QueueKey(eng::KeyCode::RightArrow, true);
    d.h->StepSeconds(k.heldSeconds);
    ASSERT_GT(d.car->steerInput(), 0.2f) << "the request did steer";
    if (k.gamepad)
        d.h->input().SetGamepad(Stick(0));
    else
        d.h->input().QueueKey(eng::KeyCode::RightArrow, false);

    const double released = eng::Time::time();
    float lastYaw = d.car->transform()->eulerAngles().y, turned = 0;
    ASSERT_TRUE(d.h->StepUntil(
        [&] {
            const float yaw = d.car->transform()->eulerAngles().y;
            turned += eng::math::DeltaAngle(lastYaw, yaw);
            lastYaw = yaw;
            return std::fabs(d.car->steerInput()) < 0.01f &&
                   std::fabs(d.body()->angularVelocity().y) < 0.03f;
        },
        3));
    const double centring = eng::Time::time() - released;
    std::printf("%s: centred %.2f s after release, turned on %.1f deg\n", k.name, centring, turned);
    EXPECT_LE(centring, 0.5);
    EXPECT_LT(turned, 10.0f);
    for (auto* w : d.car->wheels()) EXPECT_NEAR(w->steerAngle, 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SteeringReturns,
                         testing::Values(Release{"KeyTap", 0.15f, false},
                                         Release{"KeyHeldToFullLock", 1.0f, false},
                                         Release{"StickFlicked", 0.3f, true}),
                         [](const testing::TestParamInfo<Release>& i) {
                             return std::string(i.param.name);
                         });

TEST(Steering, AHeldStickKeepsItsAngle) {
    test::Drive d = test::OnFlatGround(CityBus());
    RollAt(d, 15);
    d.h->input().SetGamepad(Stick(-0.55f));
    d.h->StepSeconds(0.5);
    const float held = d.car->steerInput();
    EXPECT_NEAR(held, -(0.55f - 0.1f) / 0.9f, 0.01f);  // the stick's angle past its dead zone
    d.h->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(d.car->steerInput(), held) << "no centring while the stick is held";
    // Easing the stick part of the way back follows it, not all the way to the centre.
    d.h->input().SetGamepad(Stick(-0.3f));
    d.h->StepSeconds(0.5);
    EXPECT_NEAR(d.car->steerInput(), -(0.3f - 0.1f) / 0.9f, 0.01f);
}

TEST(Steering, TheLockNarrowsWithSpeed) {
    test::Drive d = test::OnFlatGround(CityBus());
    auto fullLockAt = [&](float kmh) {
        d.Pedals(1, 0);
        EXPECT_TRUE(d.h->StepUntil([&] { return d.speedKmh() >= kmh; }, 40));
        d.Pedals(0, 0, 1);
        d.h->StepSeconds(0.5);
        float angle = 0;
        for (auto* w : d.car->wheels()) angle = std::max(angle, w->steerAngle);
        return angle;
    };
    const float slow = fullLockAt(10), fast = fullLockAt(60);
    std::printf("full lock: %.1f deg at 10 km/h, %.1f deg at 60 km/h\n", slow, fast);
    EXPECT_GT(slow, 30.0f);
    EXPECT_LT(fast, slow * 0.5f);
}

TEST(Coasting, From40TheBusStopsWithin8SecondsWithoutTouchingTheBrake) {
    test::Drive d = test::OnFlatGround(CityBus());
    RollAt(d, 40);
    const double lifted = eng::Time::time();
    const eng::Vec3 from = d.position();
    bool brakeLit = false;
    ASSERT_TRUE(d.h->StepUntil(
        [&] {
            brakeLit = brakeLit || d.car->brakeInput() > 0;
            return d.speedKmh() < 0.5f;
        },
        20));
    const double seconds = eng::Time::time() - lifted;
    std::printf("coast 40-0: %.1f s over %.0f m\n", seconds, glm::distance(from, d.position()));
    EXPECT_LE(seconds, 8.0);
    EXPECT_GE(seconds, 4.0) << "lifting off is not an emergency stop";
    EXPECT_FALSE(brakeLit) << "engine braking is not the brake pedal";
    d.h->StepSeconds(2);
    EXPECT_NEAR(d.speedKmh(), 0, 0.3f) << "it stays stopped";
}

TEST(Coasting, APartOpenThrottleStillPulls) {
    // The engine's drag fades as the pedal goes down, so a light throttle does not brake.
    test::Drive d = test::OnFlatGround(CityBus());
    d.Pedals(0.3f, 0);
    d.h->StepSeconds(6);
    EXPECT_GT(d.speedKmh(), 10);
}

}  // namespace
