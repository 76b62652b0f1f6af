#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

constexpr float kMass = 1000, kSpring = 50000, kRadius = 0.4f, kTravel = 0.3f, kTop = 0.8f;

struct Cart {
    eng::Rigidbody* body = nullptr;
    std::vector<eng::WheelCollider*> wheels;  // front left, front right, rear left, rear right
    float Speed() const { return glm::dot(body->velocity(), body->transform()->forward()); }
    void Torque(float t) {
        for (auto* w : wheels) w->motorTorque = t;
    }
};

// A one-tonne box on four wheel colliders hung from child objects, 2.6 m between the axles,
// on the usual ground or on a city-sized slab.
Cart BuildCart(test::Harness& h, float groundSize = 200) {
    Cart c;
    h.Build([&](eng::Scene& s) {
        test::MakeBox(s, "Ground", {0, -0.5f, 0}, {groundSize, 1, groundSize});
        eng::GameObject* root = s.CreateObject("Cart");
        root->transform()->SetPosition({0, 0.05f, 0});
        auto* box = root->AddComponent<eng::BoxCollider>();
        box->SetSize({1.6f, 0.8f, 3.6f});
        box->SetCenter({0, 1.1f, 0});
        c.body = test::AddBody(root, kMass);
        c.body->SetCenterOfMass({0, 0.6f, 0});
        for (eng::Vec3 at : {eng::Vec3(-0.7f, kTop, 1.3f), eng::Vec3(0.7f, kTop, 1.3f),
                             eng::Vec3(-0.7f, kTop, -1.3f), eng::Vec3(0.7f, kTop, -1.3f)}) {
            eng::GameObject* go = s.CreateObject("Wheel", root->transform());
            go->transform()->SetLocalPosition(at);
            auto* w = go->AddComponent<eng::WheelCollider>();
            w->radius = kRadius;
            w->suspensionDistance = kTravel;
            w->spring = kSpring;
            w->damper = 5000;
            c.wheels.push_back(w);
        }
    });
    h.StepSeconds(2);
    return c;
}

class WheelGround : public testing::TestWithParam<float> {};

TEST_P(WheelGround, CarriesTheBodyOnItsSprings) {
    test::Harness h(0.02);
    Cart c = BuildCart(h, GetParam());
    for (auto* w : c.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_EQ(w->attachedRigidbody(), c.body);
        eng::Vec3 p;
        eng::Quat q;
        w->GetWorldPose(p, q);
        // The wheel's centre sits one radius above the road.
        EXPECT_NEAR(p.y, kRadius, 0.02f);
    }
    // Each spring holds a quarter of the weight: it sags m g / (4 k) from its free length.
    const float sag = kMass * 9.81f / (4 * kSpring);
    const float expectedY = kRadius + (kTravel - sag) - kTop;
    EXPECT_NEAR(c.body->position().y, expectedY, 0.02f);
    EXPECT_LT(glm::length(c.body->velocity()), 0.01f);
}

// Bullet's default ray test is off by centimetres against very large boxes; the wheels' probe
// must not be.
INSTANTIATE_TEST_SUITE_P(GroundSizes, WheelGround, testing::Values(200.0f, 1700.0f));

TEST(WheelCollider, TorqueDrivesRpmFollowsAndBrakesStop) {
    test::Harness h(0.02);
    Cart c = BuildCart(h);
    c.Torque(400);
    h.StepSeconds(3);
    const float v = c.Speed();
    ASSERT_GT(v, 2);
    for (auto* w : c.wheels) EXPECT_NEAR(w->rpm(), v / (2 * eng::math::kPi * kRadius) * 60, 3);
    c.Torque(0);
    for (auto* w : c.wheels) w->brakeTorque = 3000;
    ASSERT_TRUE(h.StepUntil([&] { return c.Speed() < 0.05f; }, 3));
    for (auto* w : c.wheels) {
        w->brakeTorque = 0;
        w->motorTorque = -400;
    }
    h.StepSeconds(2);
    EXPECT_LT(c.Speed(), -1);
    for (auto* w : c.wheels) EXPECT_LT(w->rpm(), 0);
}

TEST(WheelCollider, PositiveSteerTurnsRight) {
    test::Harness h(0.02);
    Cart c = BuildCart(h);
    c.wheels[0]->steerAngle = c.wheels[1]->steerAngle = 20;
    c.Torque(300);
    h.StepSeconds(2);
    const float yaw = c.body->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 10);
    EXPECT_LT(yaw, 180);
    eng::Vec3 p;
    eng::Quat q;
    c.wheels[0]->GetWorldPose(p, q);
    // The steered wheel points further right than the body. Its axle is untouched by rolling.
    const eng::Vec3 axle = q * eng::Vec3(1, 0, 0);
    const float wheelYaw = std::atan2(-axle.z, axle.x) * eng::math::kRad2Deg;
    EXPECT_GT(eng::math::DeltaAngle(yaw, wheelYaw), 15);
}

TEST(WheelCollider, WithoutItsBodyTheWheelIsIdle) {
    test::Harness h(0.02);
    Cart c = BuildCart(h);
    c.body->SetEnabled(false);
    h.Step();
    EXPECT_EQ(c.wheels[0]->attachedRigidbody(), nullptr);
    c.body->SetEnabled(true);
    h.StepSeconds(1);
    EXPECT_EQ(c.wheels[0]->attachedRigidbody(), c.body);
    EXPECT_TRUE(c.wheels[0]->isGrounded());
}

}  // namespace

namespace {

TEST(WheelCollider, RetunedSpringsAndMovedMountsTakeEffect) {
    test::Harness h(0.02);
    Cart c = BuildCart(h);
    const float before = c.body->position().y;
    for (auto* w : c.wheels) w->spring = kSpring / 2;
    h.StepSeconds(2);
    // Half as stiff: the sag doubles.
    const float sag = kMass * 9.81f / (4 * kSpring);
    EXPECT_NEAR(c.body->position().y, before - sag, 0.01f);
    // Mounting the wheels 10 cm higher lowers the body by as much.
    const float settled = c.body->position().y;
    for (auto* w : c.wheels)
        w->transform()->SetLocalPosition(w->transform()->localPosition() + eng::Vec3(0, 0.1f, 0));
    h.StepSeconds(2);
    EXPECT_NEAR(c.body->position().y, settled - 0.1f, 0.01f);
}

}  // namespace
