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

}  // namespace
