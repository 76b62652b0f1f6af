#include <gtest/gtest.h>

#include "engine/core/DestroyQueue.h"
#include "engine/core/Ref.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

constexpr float kSpeed = 5;      // m/s of the ball crossing the trigger
constexpr float kBoxLength = 4;  // along the ball's path
constexpr float kBallRadius = 0.5f;

struct Crossing {
    test::MessageLog* trigger = nullptr;
    test::MessageLog* ball = nullptr;
    eng::Rigidbody* body = nullptr;
};

// A weightless ball rolls along +Z through a trigger box centred at the origin.
Crossing BuildCrossing(test::Harness& h, bool kinematic) {
    Crossing c;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* zone =
            test::MakeBox(s, "Zone", {0, 0, 0}, {kBoxLength, kBoxLength, kBoxLength}, true);
        c.trigger = zone->AddComponent<test::MessageLog>();
        eng::GameObject* ball = s.CreateObject("Ball");
        ball->transform()->SetPosition({0, 0, -6});
        ball->AddComponent<eng::SphereCollider>()->SetRadius(kBallRadius);
        c.body = test::AddBody(ball, 1, false);
        c.body->SetKinematic(kinematic);
        c.ball = ball->AddComponent<test::MessageLog>();
    });
    c.body->SetVelocity({0, 0, kSpeed});
    return c;
}

// Moves a kinematic ball by its transform each fixed step, as game code would.
class Mover : public eng::Behaviour {
public:
    void FixedUpdate() override {
        transform()->Translate({0, 0, kSpeed * eng::Time::fixedDeltaTime()}, eng::Space::World);
    }
};

class TriggerCrossing : public testing::TestWithParam<bool> {};

TEST_P(TriggerCrossing, EnterOnceStayEveryStepInsideExitOnce) {
    test::Harness h(0.02);
    Crossing c = BuildCrossing(h, GetParam());
    if (GetParam()) c.body->gameObject()->AddComponent<Mover>();
    h.StepSeconds(3);
    // The ball overlaps the box while its centre is within box/2 + radius of the middle.
    const int insideSteps = static_cast<int>((kBoxLength + 2 * kBallRadius) / kSpeed / 0.02f);
    for (test::MessageLog* log : {c.trigger, c.ball}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->exits, 1);
        EXPECT_NEAR(log->stays, insideSteps - 1, 3);
    }
    EXPECT_EQ(c.trigger->collisions, 0);
}

INSTANTIATE_TEST_SUITE_P(DynamicAndKinematic, TriggerCrossing, testing::Values(false, true));

enum class Leave { Deactivate, Destroy, DisableCollider };

class TriggerLeaving : public testing::TestWithParam<Leave> {};

TEST_P(TriggerLeaving, SwitchingOffInsideSendsNoExit) {
    test::Harness h(0.02);
    Crossing c = BuildCrossing(h, false);
    eng::GameObject* ball = c.body->gameObject();
    ASSERT_TRUE(h.StepUntil([&] { return c.trigger->enters == 1; }, 2));
    h.StepSeconds(0.2);
    switch (GetParam()) {
        case Leave::Deactivate:
            ball->SetActive(false);
            break;
        case Leave::Destroy:
            eng::Destroy(ball);
            h.Step();  // the object is freed at the end of the frame, as every destroy is
            break;
        case Leave::DisableCollider:
            ball->GetComponent<eng::Collider>()->SetEnabled(false);
            break;
    }
    const int staysBefore = c.trigger->stays;
    h.StepSeconds(2);
    EXPECT_EQ(c.trigger->exits, 0);
    EXPECT_EQ(c.trigger->stays, staysBefore);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaving,
                         testing::Values(Leave::Deactivate, Leave::Destroy,
                                         Leave::DisableCollider));

TEST(Trigger, ReactivatingInsideEntersAgain) {
    test::Harness h(0.02);
    Crossing c = BuildCrossing(h, false);
    ASSERT_TRUE(h.StepUntil([&] { return c.trigger->enters == 1; }, 2));
    c.body->gameObject()->SetActive(false);
    h.Step(3);
    c.body->gameObject()->SetActive(true);
    h.Step(2);
    EXPECT_EQ(c.trigger->enters, 2);
    EXPECT_EQ(c.trigger->exits, 0);
}

TEST(Trigger, NeedsARigidBodyOnOneSide) {
    test::Harness h(0.02);
    test::MessageLog* zoneLog = nullptr;
    test::MessageLog* wallLog = nullptr;
    h.Build([&](eng::Scene& s) {
        zoneLog =
            test::MakeBox(s, "Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<test::MessageLog>();
        wallLog = test::MakeBox(s, "Wall", {0, 0, 0}, {1, 1, 1})->AddComponent<test::MessageLog>();
    });
    h.Step(10);
    EXPECT_EQ(zoneLog->enters + zoneLog->stays + wallLog->enters, 0);
    // Giving the wall a kinematic body is enough.
    test::AddBody(wallLog->gameObject(), 1, false)->SetKinematic(true);
    h.Step(3);
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(wallLog->enters, 1);
    EXPECT_GE(zoneLog->stays, 1);
}

TEST(Trigger, MessagesReachTheBodyOnAParentObject) {
    test::Harness h(0.02);
    test::MessageLog* parentLog = nullptr;
    test::MessageLog* childLog = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeBox(s, "Zone", {0, 0, 0}, {4, 4, 4}, true);
        eng::GameObject* car = s.CreateObject("Car");
        car->transform()->SetPosition({0, 0, -6});
        test::AddBody(car, 100, false);
        parentLog = car->AddComponent<test::MessageLog>();
        eng::GameObject* shell = test::MakeBox(s, "Shell", {0, 0, -6}, {1, 1, 1});
        shell->transform()->SetParent(car->transform());
        childLog = shell->AddComponent<test::MessageLog>();
    });
    eng::Rigidbody* body = parentLog->gameObject()->GetComponent<eng::Rigidbody>();
    body->SetVelocity({0, 0, 5});
    h.StepSeconds(3);
    EXPECT_EQ(parentLog->enters, 1);
    EXPECT_EQ(childLog->enters, 1);
    EXPECT_EQ(parentLog->exits, 1);
    // The child moved with the body.
    EXPECT_GT(childLog->transform()->position().z, 5);
}

}  // namespace
