#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

struct ImpactCase {
    const char* name;
    eng::Vec3 start;
    eng::Vec3 velocity;
    bool gravity;
};

class Impact : public testing::TestWithParam<ImpactCase> {};

// The relative velocity of the message is the closing speed just before the hit, not the
// speed left after the solver has stopped the body.
TEST_P(Impact, RelativeVelocityMatchesTheImpactSpeed) {
    const ImpactCase& k = GetParam();
    test::Harness h(0.02);
    test::MessageLog* boxLog = nullptr;
    test::MessageLog* wallLog = nullptr;
    test::VelocityProbe* probe = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        wallLog =
            test::MakeBox(s, "Wall", {0, 2, 10}, {10, 4, 1})->AddComponent<test::MessageLog>();
        eng::GameObject* box = test::MakeBox(s, "Box", k.start, {1, 1, 1});
        test::AddBody(box, 50, k.gravity);
        boxLog = box->AddComponent<test::MessageLog>();
        probe = box->AddComponent<test::VelocityProbe>();
    });
    boxLog->gameObject()->GetComponent<eng::Rigidbody>()->SetVelocity(k.velocity);
    eng::Vec3 beforeHit{0};
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (boxLog->collisions == 0) beforeHit = probe->last;
            return boxLog->collisions > 0;
        },
        5));
    const float impact = glm::length(beforeHit);
    ASSERT_GT(impact, 1);
    const float reported = glm::length(boxLog->lastCollision.relativeVelocity);
    EXPECT_NEAR(reported, impact, impact * 0.05f);
    // The other side hears the same hit with the opposite velocity.
    if (k.gravity) {
        EXPECT_EQ(boxLog->lastCollision.gameObject->name(), "Ground");
    } else {
        ASSERT_EQ(wallLog->collisions, 1);
        EXPECT_NEAR(glm::length(wallLog->lastCollision.relativeVelocity +
                                boxLog->lastCollision.relativeVelocity),
                    0, 1e-3f);
        EXPECT_EQ(wallLog->lastCollision.collider->gameObject()->name(), "Box");
    }
    ASSERT_FALSE(boxLog->lastCollision.contacts.empty());
    // Contact normals point from the other collider toward this one.
    const eng::Vec3 n = boxLog->lastCollision.contacts.front().normal;
    EXPECT_LT(glm::dot(n, k.velocity.z != 0 ? eng::Vec3(0, 0, 1) : eng::Vec3(0, -1, 0)), -0.9f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Impact,
                         testing::Values(ImpactCase{"Dropped", {0, 8, 0}, {0, 0, 0}, true},
                                         ImpactCase{"ThrownAtWall", {0, 2, 0}, {0, 0, 12}, false}),
                         [](const testing::TestParamInfo<ImpactCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Collision, EnterIsSentOncePerTouchNotEveryStep) {
    test::Harness h(0.02);
    test::MessageLog* log = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        eng::GameObject* box = test::MakeBox(s, "Box", {0, 2, 0}, {1, 1, 1});
        test::AddBody(box, 10);
        log = box->AddComponent<test::MessageLog>();
    });
    h.StepSeconds(3);  // falls, lands and rests
    EXPECT_EQ(log->collisions, 1);
}

TEST(Collision, IgnoredLayersPassThroughEachOther) {
    test::Harness h(0.02);
    eng::GameObject* box = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s)->SetLayer(4);
        box = test::MakeBox(s, "Box", {0, 2, 0}, {1, 1, 1});
        box->SetLayer(6);
        test::AddBody(box, 10);
    });
    eng::PhysicsWorld::Of(h.engine()).IgnoreLayerCollision(4, 6);
    h.StepSeconds(1.5);
    EXPECT_LT(box->transform()->position().y, -1);
}

// A box body driven head-on at 12 m/s into a static wall: inside the handler its own velocity
// has already been all but stopped by the solver, so the message carries the speeds from before
// the step, and so does the body.
TEST(Collision, HeadOnHitCarriesTheSpeedsFromBeforeTheStep) {
    test::Harness h(0.02);
    test::MessageLog* boxLog = nullptr;
    test::MessageLog* wallLog = nullptr;
    h.Build([&](eng::Scene& s) {
        wallLog =
            test::MakeBox(s, "Wall", {0, 0, 10}, {10, 4, 1})->AddComponent<test::MessageLog>();
        eng::GameObject* box = test::MakeBox(s, "Box", {0, 0, 0}, {1, 1, 2});
        test::AddBody(box, 1500, false);
        boxLog = box->AddComponent<test::MessageLog>();
    });
    boxLog->gameObject()->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 12});
    ASSERT_TRUE(h.StepUntil([&] { return boxLog->collisions > 0; }, 2));
    const eng::Collision& hit = boxLog->lastCollision;
    EXPECT_NEAR(hit.thisVelocity.z, 12, 0.1f);
    EXPECT_NEAR(glm::length(hit.otherVelocity), 0, 1e-4f);
    EXPECT_NEAR(hit.relativeVelocity.z, -12, 0.1f);
    EXPECT_NEAR(boxLog->bodyVelocityBeforeStepAtHit.z, 12, 0.1f);
    // What velocity() reads by then: the reason the message carries its own.
    EXPECT_LT(glm::length(boxLog->bodyVelocityAtHit), 6);
    ASSERT_EQ(wallLog->collisions, 1);
    EXPECT_NEAR(glm::length(wallLog->lastCollision.thisVelocity), 0, 1e-4f);
    EXPECT_NEAR(wallLog->lastCollision.otherVelocity.z, 12, 0.1f);
    EXPECT_NEAR(wallLog->lastCollision.relativeVelocity.z, 12, 0.1f);
}

// A crate lands and rests: one enter, a stay every step it rests, and one exit when it is
// lifted off, on both sides.
TEST(Collision, StayEveryStepWhileTouchingThenOneExit) {
    test::Harness h(0.02);
    test::MessageLog* crate = nullptr;
    test::MessageLog* ground = nullptr;
    h.Build([&](eng::Scene& s) {
        ground = test::MakeGround(s)->AddComponent<test::MessageLog>();
        eng::GameObject* box = test::MakeBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        test::AddBody(box, 10);
        crate = box->AddComponent<test::MessageLog>();
    });
    h.Step(50);  // one step per frame
    for (test::MessageLog* log : {crate, ground}) {
        EXPECT_EQ(log->collisions, 1);
        EXPECT_NEAR(log->collisionStays, 49, 2);
        EXPECT_EQ(log->collisionExits, 0);
    }
    eng::Rigidbody* body = crate->gameObject()->GetComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 3, 0});
    h.StepSeconds(1);
    for (test::MessageLog* log : {crate, ground}) EXPECT_EQ(log->collisionExits, 1);
    EXPECT_EQ(crate->lastExit.gameObject->name(), "Ground");
    EXPECT_NEAR(crate->lastExit.thisVelocity.y, 3, 0.1f);
    EXPECT_TRUE(crate->lastExit.contacts.empty());
    const int staysAfter = crate->collisionStays;
    h.StepSeconds(0.5);
    EXPECT_EQ(crate->collisionStays, staysAfter);
}

TEST(Collision, ASwitchedOffBehaviourHearsNoCollision) {
    test::Harness h(0.02);
    test::MessageLog* on = nullptr;
    test::MessageLog* off = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        eng::GameObject* box = test::MakeBox(s, "Box", {0, 2, 0}, {1, 1, 1});
        test::AddBody(box, 10);
        on = box->AddComponent<test::MessageLog>();
        off = box->AddComponent<test::MessageLog>();
    });
    off->SetEnabled(false);
    h.StepSeconds(2);
    eng::Rigidbody* body = on->gameObject()->GetComponent<eng::Rigidbody>();
    body->SetVelocity({0, 5, 0});
    h.StepSeconds(0.3);
    EXPECT_EQ(on->collisions, 1);
    EXPECT_GT(on->collisionStays, 0);
    EXPECT_EQ(on->collisionExits, 1);
    EXPECT_EQ(off->total(), 0);
}

}  // namespace
