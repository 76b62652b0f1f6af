/*
 * Steps a bus on flat ground with scripted keys, pedals, tilt and stick values and checks how
 * direction, speed, lights, sound and camera answer. Input is set first, takes effect when the
 * harness steps and is checked after that, so this order matters throughout. Tests that drive with
 * keys clear externalControl first; the one that calls Pedals leaves it alone. The input tests
 * build no vehicle and call ReadDriverInputs directly, which combines its touch and settings
 * arguments with the harness's device state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleInput.h"
#include "tests/packages/vehicle/VehicleFixture.h"

namespace {

using pkg::vehicle::CityBus;
using pkg::vehicle::DriveDirection;
using pkg::vehicle::TouchControls;
using pkg::vehicle::TouchInputMode;
using pkg::vehicle::VehicleSettings;

// One held key does two jobs: S brakes while the bus is in forward, and drives it backward once it
// has been held at a standstill. The checks at 0.1 s and 4.1 s bracket the delay without fixing
// its length.
TEST(VehicleController, HoldingBrakeAtAStandstillEngagesReverseAndThrottleBrakesIt) {
    test::Drive d = test::OnFlatGround(CityBus());
    d.car->externalControl = false;
    d.h->input().QueueKey(eng::KeyCode::S, true);
    d.h->StepSeconds(0.1);
    EXPECT_EQ(d.car->direction(), DriveDirection::Forward);  // a short press only brakes
    EXPECT_EQ(d.car->brakeInput(), 1.0f);
    d.h->StepSeconds(4);
    EXPECT_EQ(d.car->direction(), DriveDirection::Reverse);
    EXPECT_LT(d.speedKmh(), -3);
    EXPECT_EQ(d.car->brakeInput(), 0.0f);  // in reverse the brake pedal drives
    d.h->StepSeconds(8);
    EXPECT_GE(d.speedKmh(), -d.car->maxReverseSpeedKmh - 1);

    // Throttle while rolling backward brakes, then at a standstill selects forward again.
    d.h->input().QueueKey(eng::KeyCode::S, false);
    d.h->input().QueueKey(eng::KeyCode::UpArrow, true);
    d.h->Step();
    EXPECT_EQ(d.car->brakeInput(), 1.0f);
    ASSERT_TRUE(d.h->StepUntil([&] { return d.car->direction() == DriveDirection::Forward; }, 5));
    d.h->StepSeconds(2);
    EXPECT_GT(d.speedKmh(), 3);
}

TEST(VehicleController, WithoutAutomaticReverseTheBrakeOnlyHolds) {
    test::Drive d = test::OnFlatGround(CityBus());
    VehicleSettings::Get().automaticReverse = false;
    d.car->externalControl = false;
    d.h->input().QueueKey(eng::KeyCode::DownArrow, true);
    d.h->StepSeconds(3);
    EXPECT_EQ(d.car->direction(), DriveDirection::Forward);
    EXPECT_NEAR(d.speedKmh(), 0, 0.3f);
}

TEST(VehicleController, CanControlOffIgnoresThePlayer) {
    test::Drive d = test::OnFlatGround(CityBus());
    d.car->externalControl = false;
    d.car->canControl = false;
    d.h->input().QueueKey(eng::KeyCode::W, true);
    d.h->StepSeconds(2);
    EXPECT_NEAR(d.speedKmh(), 0, 0.3f);
    EXPECT_EQ(d.car->throttleInput(), 0);
    // W is still held from before, so restoring canControl alone must be enough to pull away; no
    // new key press is queued.
    d.car->canControl = true;
    d.h->StepSeconds(2);
    EXPECT_GT(d.speedKmh(), 5);
}

struct TouchCase {
    const char* name;
    TouchInputMode mode;
    TouchControls touch;
    eng::Vec3 tilt;
    float expectedSteer;
};

class TouchModes : public testing::TestWithParam<TouchCase> {};

TEST_P(TouchModes, SteerComesFromTheSelectedControl) {
    const TouchCase& k = GetParam();
    // ReadDriverInputs gets touch and settings as arguments but takes the tilt from the engine's
    // input, so a harness has to exist and step before the call.
    test::Harness h;
    VehicleSettings settings;
    settings.touchInputMode = k.mode;
    settings.tiltSensitivity = 2;
    h.input().SetAcceleration(k.tilt);
    h.Step();
    const pkg::vehicle::DriverInputs in = pkg::vehicle::ReadDriverInputs(k.touch, settings);
    // A plain product of tilt and sensitivity would give 0.02 * 2 = 0.04 for the flat case,
    // outside this tolerance, so small tilts have to be cut to zero. The strongest tilt, -0.9 * 2
    // = -1.8, has to end at -1.
    EXPECT_NEAR(in.steer, k.expectedSteer, 0.02f);
    EXPECT_EQ(in.throttle, k.touch.gas);
}

TouchControls Touch(float gas, bool left, bool right, float wheel) {
    TouchControls t;
    t.gas = gas;
    t.steerLeft = left;
    t.steerRight = right;
    t.wheel = wheel;
    return t;
}

// Every case holds input for the other modes too, which must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Modes, TouchModes,
    testing::Values(
        TouchCase{"ButtonsRight",
                  TouchInputMode::Buttons,
                  Touch(1, false, true, -0.7f),
                  {-0.3f, -1, 0},
                  1},
        TouchCase{
            "ButtonsLeft", TouchInputMode::Buttons, Touch(0, true, false, 0.7f), {0.3f, -1, 0}, -1},
        TouchCase{"WheelHalfLeft",
                  TouchInputMode::SteeringWheel,
                  Touch(0.5f, false, true, -0.5f),
                  {0.3f, -1, 0},
                  -0.5f},
        TouchCase{
            "TiltRight", TouchInputMode::Tilt, Touch(0, true, false, -1), {0.25f, -1, 0}, 0.4411f},
        TouchCase{"TiltFlatIsStraight",
                  TouchInputMode::Tilt,
                  Touch(0, true, false, 1),
                  {0.02f, -1, 0},
                  0},
        TouchCase{"TiltClampsAtFullLock",
                  TouchInputMode::Tilt,
                  Touch(0, false, false, 0),
                  {-0.9f, -1, 0},
                  -1}),
    [](const testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

TEST(VehicleInput, KeyboardAndGamepadKeepTheStrongerRequest) {
    test::Harness h;
    eng::GamepadState pad;
    pad.connected = true;
    pad.leftX = -0.6f;
    pad.rightTrigger = 0.4f;
    h.input().SetGamepad(pad);
    h.input().QueueKey(eng::KeyCode::Space, true);
    h.Step();
    pkg::vehicle::DriverInputs in =
        pkg::vehicle::ReadDriverInputs(TouchControls{}, VehicleSettings{});
    // The stick's first 0.1 is dead and the rest is stretched to the full range: (0.6 - 0.1) / 0.9
    // = 0.556, negated for left. The trigger has no such cut, so its 0.4 comes through as it is.
    EXPECT_NEAR(in.steer, (0.6f - 0.1f) / 0.9f * -1, 1e-4f);
    EXPECT_FLOAT_EQ(in.throttle, 0.4f);
    EXPECT_EQ(in.handbrake, 1);
    h.input().QueueKey(eng::KeyCode::D, true);
    h.input().QueueKey(eng::KeyCode::W, true);
    h.Step();
    in = pkg::vehicle::ReadDriverInputs(TouchControls{}, VehicleSettings{});
    // The D key asks for 1 to the right against the stick's 0.556 to the left. The larger request
    // wins outright; adding them would give 0.444.
    EXPECT_EQ(in.steer, 1);
    EXPECT_EQ(in.throttle, 1);
}

TEST(VehicleController, LightsSteeringWheelAndEngineSoundFollowTheDriving) {
    test::Drive d = test::OnFlatGround(CityBus());
    eng::Scene& s = d.h->scene();
    eng::GameObject* brake = s.Find("BrakeLights", true);
    eng::GameObject* left = s.Find("Indicator_L", true);
    eng::Transform* wheel = s.Find("Steering_Wheel", true)->transform();
    ASSERT_TRUE(brake && left && wheel);
    const float idlePitch = d.car->enginePitch();
    EXPECT_NEAR(idlePitch, d.car->minEnginePitch, 0.05f);
    EXPECT_GT(d.car->idleVolume(), 0.8f);

    d.Pedals(1, 0, 1);
    d.h->StepSeconds(3);
    EXPECT_FALSE(brake->activeSelf());
    EXPECT_GT(d.car->enginePitch(), idlePitch + 0.2f);
    EXPECT_GT(d.car->engineVolume(), 0.9f);
    EXPECT_LT(d.car->idleVolume(), d.car->idleEngineVolume);
    // Full right lock turns the rim clockwise (negative about its own forward axis).
    EXPECT_NEAR(eng::math::Angle(eng::math::Identity(), wheel->localRotation()), 450 - 360, 1.0f);
    // Angle gives only a size, so 450 degrees shows as 90 in either direction. The sign needs this
    // check: turned clockwise, the rim's own x axis points down, while the other way it would
    // point up.
    EXPECT_LT((wheel->localRotation() * eng::Vec3(1, 0, 0)).y, 0);

    d.Pedals(0, 1);
    d.h->Step(2);
    EXPECT_TRUE(brake->activeSelf());

    d.car->indicators = pkg::vehicle::IndicatorMode::Left;
    int onFrames = 0, changes = 0;
    bool last = left->activeSelf();
    for (int i = 0; i < 200; ++i) {  // four seconds: five whole blinks
        d.h->Step();
        onFrames += left->activeSelf() ? 1 : 0;
        changes += left->activeSelf() != last ? 1 : 0;
        last = left->activeSelf();
    }
    // At 0.02 s a step, five blinks in 200 steps take 40 steps each, half of them lit: 5 * 20 =
    // 100. They hold ten changes, and asking for nine allows one to fall outside the window.
    EXPECT_NEAR(onFrames, 100, 3);
    EXPECT_GE(changes, 9);
    EXPECT_FALSE(s.Find("Indicator_R", true)->activeSelf());
}

TEST(ChaseCamera, FollowsBehindAndSnapsWhenReEnabled) {
    test::Drive d = test::OnFlatGround(CityBus());
    pkg::vehicle::ChaseCamera* cam = nullptr;
    d.h->Build([&](eng::Scene& s) {
        cam = s.CreateObject("Camera")->AddComponent<pkg::vehicle::ChaseCamera>();
        cam->target = d.car->transform();
        cam->distance = 12;
        cam->height = 5;
    });
    // Camera position in the bus's own space, worked out anew at each call: z is negative behind
    // the bus and x is to its side.
    auto behind = [&] {
        const eng::Vec3 local =
            d.car->transform()->InverseTransformPoint(cam->transform()->position());
        return local;
    };
    d.h->Step();
    EXPECT_NEAR(behind().z, -12, 0.2f);
    EXPECT_NEAR(behind().y, 5, 0.2f);
    EXPECT_GT(glm::dot(cam->transform()->forward(), d.car->transform()->forward()), 0.9f);

    // Turn the bus round a corner: the camera lags, then settles behind again.
    d.car->transform()->SetRotation(eng::math::Euler(0, 90, 0));
    d.h->Step();
    EXPECT_GT(std::fabs(behind().x), 10);  // still where it was: now beside the bus
    EXPECT_GT(behind().z, -2);
    d.h->StepSeconds(8);
    EXPECT_NEAR(behind().z, -12, 0.5f);

    d.car->transform()->SetRotation(eng::math::Euler(0, 200, 0));
    // No step runs between the toggle and the checks, so enabling must place the camera itself;
    // the usual easing would leave it near its old spot.
    cam->SetEnabled(false);
    cam->SetEnabled(true);
    EXPECT_NEAR(behind().z, -12, 0.2f);
    EXPECT_NEAR(behind().x, 0, 0.2f);
}

}  // namespace

namespace {

TEST(VehicleController, ManualGearsStayUntilThePlayerShifts) {
    test::Drive d = test::OnFlatGround(pkg::vehicle::CityBus());
    pkg::vehicle::VehicleSettings::Get().automaticGears = false;
    d.car->externalControl = false;
    d.h->input().QueueKey(eng::KeyCode::W, true);
    d.h->StepSeconds(8);
    // Gears count from zero, so 0 is first.
    EXPECT_EQ(d.car->gear(), 0);
    EXPECT_GT(d.car->engineRpm(), d.car->gearbox.shiftUpRpm);  // revving hard in first
    const float inFirst = d.speedKmh();
    // A press and a release, each with its own step, make one shift request. W stays down
    // throughout, so the later speed gain comes from the higher gear.
    d.h->input().QueueKey(eng::KeyCode::LeftShift, true);
    d.h->Step();
    d.h->input().QueueKey(eng::KeyCode::LeftShift, false);
    d.h->Step();
    EXPECT_EQ(d.car->gear(), 1);
    d.h->StepSeconds(6);
    EXPECT_GT(d.speedKmh(), inFirst + 5);
}

}  // namespace
