/*
 * Hangs a dynamic limb from a fixed shoulder and checks that the joint between them holds, breaks
 * and reconnects. Both tests build the same arm, step the simulation, then judge the joint by its
 * connected() flag and the limb's position.
 */
#include <gtest/gtest.h>

#include "engine/core/DestroyQueue.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

// A limb hanging from a kinematic shoulder by a joint at the shoulder's bottom.
struct Arm {
    eng::Rigidbody* shoulder = nullptr;
    eng::Rigidbody* limb = nullptr;
    eng::CharacterJoint* joint = nullptr;
};

// The shoulder's bottom is 5 - 0.2 = 4.8 and the limb's top 4.3 + 0.5 = 4.8, so the joint starts
// unstretched.
Arm BuildArm(test::Harness& h) {
    Arm a;
    h.Build([&](eng::Scene& s) {
        a.shoulder = test::AddBody(test::MakeBox(s, "Shoulder", {0, 5, 0}, {0.4f, 0.4f, 0.4f}), 5);
        a.shoulder->SetKinematic(true);
        eng::GameObject* limb = test::MakeBox(s, "Limb", {0, 4.3f, 0}, {0.2f, 1.0f, 0.2f});
        a.limb = test::AddBody(limb, 3);
        a.joint = limb->AddComponent<eng::CharacterJoint>();
        a.joint->connectedBody = a.shoulder;
        a.joint->anchor = {0, 0.5f, 0};  // the limb's top end
        a.joint->twistAxis = {0, 1, 0};
    });
    return a;
}

TEST(CharacterJoint, HoldsTheLimbAtTheAnchorUntilRemoved) {
    test::Harness h(0.02);
    Arm a = BuildArm(h);
    EXPECT_TRUE(a.joint->connected());
    // Kick it sideways: it swings about the anchor but does not come off.
    a.limb->SetVelocity({3, 0, 0});
    // Keeps the largest gap over 3 s of steps, so even a brief separation fails.
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        h.Step();
        const eng::Vec3 top = a.limb->transform()->TransformPoint({0, 0.5f, 0});
        worst = std::max(worst, glm::distance(top, eng::Vec3(0, 4.8f, 0)));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(a.limb->position().y, 4.8f);

    eng::Destroy(a.joint);
    h.StepSeconds(1);
    // With no ground in the scene, a freed limb falls past zero.
    EXPECT_LT(a.limb->position().y, 0);
}

TEST(CharacterJoint, LetsGoWhenABodyIsRemovedAndHoldsAgainWhenItReturns) {
    test::Harness h(0.02);
    Arm a = BuildArm(h);
    a.shoulder->SetEnabled(false);
    // Read before any step: the flag must change at once.
    EXPECT_FALSE(a.joint->connected());
    h.StepSeconds(0.3);
    EXPECT_LT(a.limb->position().y, 4.0f);
    a.shoulder->SetEnabled(true);
    EXPECT_TRUE(a.joint->connected());
}

}  // namespace
