// The bus against the city's hard edges: kerbs it climbs, walls it slides along or backs away
// from, and a chase camera that stays on the bus's side of a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DestroyQueue.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/packages/vehicle/VehicleFixture.h"

namespace {

using pkg::vehicle::CityBus;
using pkg::vehicle::DriveDirection;

/// A solid static box on the test map's scenery layer, turned `yaw` degrees.
eng::GameObject* Block(eng::Scene& s, eng::Vec3 center, eng::Vec3 size, float yaw = 0) {
    eng::GameObject* go = s.CreateObject("Block");
    go->SetLayer(pkg::vehicle::testmap::kEnvLayer);
    go->transform()->SetPositionAndRotation(center, eng::math::Euler(0, yaw, 0));
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    return go;
}

/// Holds the Down key until the bus has backed `metres` away from where it stood.
bool ReversesAway(test::Drive& d, float metres, double seconds) {
    d.Pedals(0, 0);
    d.car->externalControl = false;
    d.h->input().QueueKey(eng::KeyCode::DownArrow, true);
    const eng::Vec3 from = d.position();
    const eng::Vec3 back = -d.car->transform()->forward();
    const bool away =
        d.h->StepUntil([&] { return glm::dot(d.position() - from, back) >= metres; }, seconds);
    d.h->input().QueueKey(eng::KeyCode::DownArrow, false);
    return away && d.car->direction() == DriveDirection::Reverse;
}

class Kerbs : public testing::TestWithParam<float> {};

// The bus starts just short of a raised pavement and pulls away onto it from rest, then backs
// down off it again.
TEST_P(Kerbs, TheBusClimbsOnFromRestAndBacksOff) {
    const float kerb = GetParam();
    test::Drive d = test::OnFlatGround(CityBus());
    const float frontOfBus = d.position().z + 6;
    const float onGround = d.position().y;
    d.h->Build([&](eng::Scene& s) {
        Block(s, {0, kerb / 2, frontOfBus + 1 + 15}, {20, kerb, 30});
    });
    d.h->StepSeconds(0.2);
    d.Pedals(0.6f, 0);
    // On top with every wheel: the rear axle (2.6 m behind the middle) past the edge.
    const bool climbed = d.h->StepUntil(
        [&] { return d.position().z - 2.6f > frontOfBus + 2 && d.WheelsOnGround() == 4; }, 20);
    std::printf("kerb %.2f m: %s, bus at %.2f m up\n", kerb, climbed ? "climbed" : "stuck",
                d.position().y - onGround);
    ASSERT_TRUE(climbed);
    d.Pedals(0, 1);
    ASSERT_TRUE(d.h->StepUntil([&] { return std::fabs(d.speedKmh()) < 0.3f; }, 10));
    d.h->StepSeconds(1);
    EXPECT_NEAR(d.position().y - onGround, kerb, 0.03f) << "standing on the pavement";
    EXPECT_TRUE(ReversesAway(d, 12, 15)) << "backs down off the kerb";
    EXPECT_LT(d.position().y - onGround, kerb * 0.5f);
}

// Down from rest engages reverse with the pull to back up onto a pavement behind the bus.
TEST_P(Kerbs, ReverseBacksTheBusUpOntoOneBehindIt) {
    const float kerb = GetParam();
    test::Drive d = test::OnFlatGround(CityBus());
    const float backOfBus = d.position().z - 6;
    const float onGround = d.position().y;
    d.h->Build([&](eng::Scene& s) { Block(s, {0, kerb / 2, backOfBus - 1 - 15}, {20, kerb, 30}); });
    d.h->StepSeconds(0.2);
    d.Pedals(0, 0);
    d.car->externalControl = false;
    d.h->input().QueueKey(eng::KeyCode::DownArrow, true);
    // Every wheel on top: the front axle (3.4 m ahead of the middle) past the edge.
    ASSERT_TRUE(d.h->StepUntil(
        [&] { return d.position().z + 3.4f < backOfBus - 2 && d.WheelsOnGround() == 4; }, 20));
    EXPECT_EQ(d.car->direction(), DriveDirection::Reverse);
    d.h->input().QueueKey(eng::KeyCode::DownArrow, false);
    d.h->input().QueueKey(eng::KeyCode::UpArrow, true);  // the throttle brakes in reverse
    ASSERT_TRUE(d.h->StepUntil([&] { return std::fabs(d.speedKmh()) < 0.3f; }, 10));
    d.h->input().QueueKey(eng::KeyCode::UpArrow, false);
    d.h->StepSeconds(1);
    EXPECT_NEAR(d.position().y - onGround, kerb, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Heights, Kerbs, testing::Values(0.1f, 0.15f, 0.22f),
                         [](const testing::TestParamInfo<float>& i) {
                             return "cm" + std::to_string(static_cast<int>(i.param * 100 + 0.5f));
                         });

TEST(Walls, NoseFirstIntoAHouseFrontTheBusBacksAwayOnDown) {
    test::Drive d = test::OnFlatGround(CityBus());
    d.h->Build([&](eng::Scene& s) { Block(s, {0, 5, d.position().z + 30}, {40, 10, 2}); });
    // Full throttle into the wall, then full lock as well, held well after it hit.
    d.Pedals(1, 0);
    d.h->StepSeconds(10);
    d.Pedals(1, 0, -1);
    d.h->StepSeconds(3);
    ASSERT_LT(std::fabs(d.speedKmh()), 1.5f) << "pinned against the wall";
    EXPECT_TRUE(ReversesAway(d, 6, 8));
}

struct Glance {
    const char* name;
    float degrees;  // between the bus's path and the wall
    float kmh;
    float steer;      // +1 is full lock toward the wall
    float steerFrom;  // metres on from where the wall appears (the nose meets it about 14 m on)
    // What eight seconds at full throttle must show: the slowest speed at the wall, metres made
    // along it, and the speed at the end.
    float slowestKmh, alongMetres, endKmh;
};

class WallGlance : public testing::TestWithParam<Glance> {};

// Met at an angle, the wall turns the bus along itself; the bus keeps going instead of stopping
// dead, and pulls on along the wall with the throttle still down, even with the wheels turned
// into it.
TEST_P(WallGlance, TheBusSlidesAlongInsteadOfStoppingDead) {
    const Glance& k = GetParam();
    test::Drive d = test::OnFlatGround(CityBus());
    d.Pedals(1, 0);
    ASSERT_TRUE(d.h->StepUntil([&] { return d.speedKmh() >= k.kmh; }, 30));
    // A long wall across the path 20 m ahead, turned so its face meets the path at the angle.
    // It leads off to the left, so it rubs the bus's right side.
    const eng::Vec3 hit = d.position() + eng::Vec3(0, 0, 20);
    const eng::Quat turn = eng::math::Euler(0, 90 - k.degrees, 0);
    d.h->Build([&](eng::Scene& s) {
        Block(s, hit + eng::Vec3(0, 2, 0), {80, 4, 1}, 90 - k.degrees);
    });
    const eng::Vec3 length = turn * eng::Vec3(1, 0, 0);
    const eng::Vec3 along = length * glm::sign(length.z);  // the wall's length, our way
    float slowest = 1e9f;
    bool touched = false;
    const eng::Vec3 from = d.position();
    for (int i = 0; i < 400; ++i) {  // eight seconds
        d.h->Step();
        touched = touched || d.car->rubbingScenery();
        const float on = glm::distance(d.position(), from);
        if (on > k.steerFrom) d.Pedals(1, 0, k.steer);
        if (on > 14) slowest = std::min(slowest, d.speedKmh());
    }
    const float gone = glm::dot(d.position() - hit, along);
    std::printf("%s: slowest %.1f km/h at the wall, %.0f m along it, now %.1f km/h\n", k.name,
                slowest, gone, d.speedKmh());
    EXPECT_TRUE(touched);
    EXPECT_GT(slowest, k.slowestKmh);
    EXPECT_GT(gone, k.alongMetres);
    EXPECT_GT(d.speedKmh(), k.endKmh);
}

INSTANTIATE_TEST_SUITE_P(Angles, WallGlance,
                         testing::Values(Glance{"Shallow20At30", 20, 30, 0, 0, 10, 25, 24},
                                         Glance{"Sharper35At20", 35, 20, 0, 0, 7, 25, 16},
                                         Glance{"HalfLockInto20At20", 20, 20, 0.5f, 4, 12, 35, 30},
                                         Glance{"FullLockInto20At20", 20, 20, 1, 4, 10, 30, 25}),
                         [](const testing::TestParamInfo<Glance>& i) {
                             return std::string(i.param.name);
                         });

TEST(ChaseCamera, PullsInFrontOfAWallAndEasesBackOutWhenItGoes) {
    test::Drive d = test::OnFlatGround(CityBus());
    pkg::vehicle::ChaseCamera* cam = nullptr;
    eng::GameObject* trigger = nullptr;
    d.h->Build([&](eng::Scene& s) {
        cam = s.CreateObject("Camera")->AddComponent<pkg::vehicle::ChaseCamera>();
        cam->target = d.car->transform();
        cam->distance = 12;
        cam->height = 5;
        cam->obstacleMask = eng::LayerBit(pkg::vehicle::testmap::kEnvLayer);
        // A trigger zone round the camera's spot must not pull it in.
        trigger = Block(s, d.position() + eng::Vec3(0, 3, -10), {6, 6, 6});
        trigger->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    });
    d.h->Step(2);
    const float full = cam->reach();
    EXPECT_NEAR(d.car->transform()->InverseTransformPoint(cam->transform()->position()).z, -12,
                0.3f);

    // A wall across the view, 7 m behind the bus's middle (1 m off its tail).
    const float wallZ = d.position().z - 7;
    eng::GameObject* wall = nullptr;
    d.h->Build([&](eng::Scene& s) { wall = Block(s, {0, 5, wallZ}, {30, 10, 0.5f}); });
    d.h->Step();
    const float in = cam->reach();
    std::printf("camera reach %.1f m clear, %.1f m with the wall\n", full, in);
    EXPECT_LT(in, full - 3);
    EXPECT_GT(cam->transform()->position().z, wallZ + 0.25f) << "on the bus's side of the wall";
    EXPECT_LT(glm::dot(cam->transform()->forward(), d.car->transform()->forward()), 1.0f);
    EXPECT_GT(glm::dot(cam->transform()->forward(), d.car->transform()->forward()), 0.5f)
        << "still looking at the bus";

    d.h->Build([&](eng::Scene&) { eng::Destroy(wall); });
    // Back out in small steps, never a jump, until it is at its resting spot again.
    float last = in, biggestStep = 0;
    const double cleared = eng::Time::time();
    ASSERT_TRUE(d.h->StepUntil(
        [&] {
            biggestStep = std::max(biggestStep, cam->reach() - last);
            last = cam->reach();
            return last >= full - 0.01f;
        },
        5));
    const double out = eng::Time::time() - cleared;
    std::printf("camera back out in %.2f s, at most %.2f m a frame\n", out, biggestStep);
    EXPECT_LT(biggestStep, 0.5f) << "eases out rather than jumping back";
    EXPECT_GT(out, 0.5);
    EXPECT_LT(out, 3.0);
    EXPECT_NEAR(d.car->transform()->InverseTransformPoint(cam->transform()->position()).z, -12,
                0.3f);
}

}  // namespace
