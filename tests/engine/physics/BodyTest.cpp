/*
 * Steps small physics scenes and checks how a rigidbody answers to constraints, the kinematic
 * switch, drag and moves made by game code. Each test builds its scene through a harness with a
 * step of 0.02 s, keeps pointers to the bodies, lets time pass and reads positions and velocities.
 * Settings are changed between steps, so the order of setters and steps is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

// Pushes and twists its body every step, like a bus trying to roll away while it is held.
class Shove : public eng::Behaviour {
public:
    // The object must also have a Rigidbody. The force adds up to 5000 along the ground, or 5 m/s²
    // on a body of 1000 kg before friction.
    void FixedUpdate() override {
        auto* rb = gameObject()->GetComponent<eng::Rigidbody>();
        rb->AddForce({4000, 0, 3000});
        rb->AddTorque({0, 3000, 0});
    }
};

TEST(Rigidbody, FrozenPositionHoldsExactlyWhileRotationStaysFree) {
    test::Harness h(0.02);
    eng::Rigidbody* rb = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        eng::GameObject* bus = test::MakeBox(s, "Bus", {0, 1.0f, 0}, {2, 2, 2});
        rb = test::AddBody(bus, 1000);
    });
    h.StepSeconds(1);  // settle on the ground
    rb->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
    // Read only after the box has settled and been frozen, so the landing does not count as drift.
    const eng::Vec3 held = rb->position();
    const eng::Quat startRot = rb->rotation();
    rb->gameObject()->AddComponent<Shove>();
    h.StepSeconds(2);
    EXPECT_LT(glm::distance(rb->position(), held), 1e-4f);
    // The torque must still turn the box by more than 10 degrees, which shows that only the
    // position is frozen.
    EXPECT_GT(eng::math::Angle(startRot, rb->rotation()), 10.0f);
    EXPECT_LT(glm::length(rb->velocity()), 1e-4f);

    // Shove is still attached, so once released the box has to move off. This shows that the
    // constraint held it, and not friction or a body that had gone to sleep.
    rb->SetConstraints(eng::RigidbodyConstraints::None);
    h.StepSeconds(1);
    EXPECT_GT(glm::distance(rb->position(), held), 0.5f);
}

TEST(Rigidbody, FrozenRotationStopsTurning) {
    test::Harness h(0.02);
    eng::Rigidbody* rb = nullptr;
    h.Build([&](eng::Scene& s) {
        // The last argument turns gravity off and there is no ground, so no contact can turn the
        // box or stop it from turning.
        rb = test::AddBody(test::MakeBox(s, "Box", {0, 5, 0}, {1, 1, 1}), 10, false);
        rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
    });
    rb->gameObject()->AddComponent<Shove>();
    h.StepSeconds(1);
    EXPECT_LT(eng::math::Angle(eng::math::Identity(), rb->rotation()), 0.01f);
    // The push has to go on moving the box, so that a body frozen altogether would not pass.
    EXPECT_GT(rb->position().x, 1);
}

TEST(Rigidbody, KinematicIgnoresGravityUntilSwitchedOff) {
    test::Harness h(0.02);
    eng::Rigidbody* rb = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        rb = test::AddBody(test::MakeBox(s, "Box", {0, 10, 0}, {1, 1, 1}), 10);
        // Set before the first step, so the box has not begun to fall.
        rb->SetKinematic(true);
    });
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(rb->position().y, 10);
    rb->SetKinematic(false);
    h.StepSeconds(0.5);
    // Half a second of free fall is about 1.2 m, from 10 to roughly 8.8.
    EXPECT_LT(rb->position().y, 9);
    // Switched back in mid-fall: the speed gained so far must not carry the box any further.
    rb->SetKinematic(true);
    const float y = rb->position().y;
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(rb->position().y, y);
    // Moved by game code, a kinematic body goes exactly where it is put.
    rb->MovePosition({3, 4, 5});
    // The position is checked after a step, the point at which the requested move is carried out.
    h.Step();
    EXPECT_EQ(rb->position(), eng::Vec3(3, 4, 5));
}

TEST(Rigidbody, KinematicBodyPushesADynamicOne) {
    test::Harness h(0.02);
    eng::Rigidbody* pusher = nullptr;
    eng::Rigidbody* crate = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        // The bottom is 0.1 m above the ground, so the pusher does not scrape along it. Its front
        // face starts at z = -2.5, 2 m short of the crate.
        pusher = test::AddBody(test::MakeBox(s, "Pusher", {0, 0.6f, -3}, {1, 1, 1}), 10);
        pusher->SetKinematic(true);
        crate = test::AddBody(test::MakeBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}), 10);
    });
    // 100 steps of 0.05 m take the pusher from z = -3 to z = 2. Its front face ends at 2.5, so a
    // crate pushed ahead of it is well past 1.
    for (int i = 0; i < 100; ++i) {
        pusher->MovePosition(pusher->position() + eng::Vec3(0, 0, 0.05f));
        h.Step();
    }
    EXPECT_GT(crate->position().z, 1.0f);
}

TEST(Rigidbody, GameCodeMovingTheTransformTeleportsTheBody) {
    test::Harness h(0.02);
    eng::Rigidbody* rb = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        rb = test::AddBody(test::MakeBox(s, "Box", {0, 0.5f, 0}, {1, 1, 1}), 10);
    });
    h.StepSeconds(0.5);
    rb->transform()->SetPosition({20, 0.5f, 20});
    // Further steps would show the old position being written back over the move, or the box
    // sinking at its new place.
    h.StepSeconds(0.5);
    EXPECT_NEAR(rb->position().x, 20, 0.01f);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
}

TEST(Rigidbody, DragSlowsTheBody) {
    test::Harness h(0.02);
    eng::Rigidbody* slow = nullptr;
    eng::Rigidbody* free = nullptr;
    h.Build([&](eng::Scene& s) {
        slow = test::AddBody(test::MakeBox(s, "Slow", {0, 0, 0}, {1, 1, 1}), 1, false);
        slow->SetDrag(1);
        // The control body, 50 m away so that the two never touch. Neither has gravity, so drag is
        // the only difference.
        free = test::AddBody(test::MakeBox(s, "Free", {0, 0, 50}, {1, 1, 1}), 1, false);
    });
    slow->SetVelocity({10, 0, 0});
    free->SetVelocity({10, 0, 0});
    h.StepSeconds(1);
    // v / (1 + drag dt) per step, fifty steps: about 10 * 0.98^50.
    EXPECT_NEAR(slow->velocity().x, 10 * std::pow(1 / 1.02f, 50), 0.05f);
    EXPECT_FLOAT_EQ(free->velocity().x, 10);
}

}  // namespace

namespace {

// The recovery crane's move: kinematic, zero velocity, teleport, rotate, back to dynamic.
TEST(Rigidbody, TeleportedWhileKinematicItIsReleasedAtRest) {
    test::Harness h(0.02);
    eng::Rigidbody* rb = nullptr;
    test::MessageLog* crateLog = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        rb = test::AddBody(test::MakeBox(s, "Bus", {0, 1, 0}, {2, 2, 2}), 1000);
        // The log serves here only as a handle to the crate; its messages are not checked.
        crateLog =
            test::MakeBox(s, "Crate", {40, 0.5f, 0}, {1, 1, 1})->AddComponent<test::MessageLog>();
        test::AddBody(crateLog->gameObject(), 20);
    });
    rb->SetVelocity({8, 0, 0});
    h.StepSeconds(0.5);
    rb->SetKinematic(true);
    // Clears the 8 m/s given above, so that none of it can return when the body becomes dynamic
    // again.
    rb->SetVelocity({0, 0, 0});
    // Right beside the crate: a teleport must not shove it as a 40 m sweep would.
    rb->transform()->SetPosition({38.4f, 1, 0});
    // The crate's near face is at x = 39.5 and the bus reaches 39.4. A quarter turn of its square
    // base keeps that gap of 0.1 m.
    rb->transform()->SetEulerAngles({0, 90, 0});
    // One step passes with the body still kinematic, so the new pose is in place before it is
    // released.
    h.Step();
    rb->SetKinematic(false);
    rb->SetConstraints(eng::RigidbodyConstraints::None);
    h.StepSeconds(1);
    EXPECT_NEAR(rb->position().x, 38.4f, 0.05f);
    EXPECT_LT(glm::length(rb->velocity()), 0.1f);
    EXPECT_NEAR(rb->transform()->eulerAngles().y, 90, 0.5f);
    // The crate must be at rest as well: neither the teleport nor the release may have pushed it.
    EXPECT_LT(glm::length(crateLog->gameObject()->GetComponent<eng::Rigidbody>()->velocity()),
              0.1f);
}

}  // namespace
