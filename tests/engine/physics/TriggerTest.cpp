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

// --- bodies with several colliders ---------------------------------------------------------

enum class Build { SolidAndTriggerBox, TwoSolidChildren, SolidRootTriggerChild };

struct CarCase {
    const char* name;
    Build build;
    float length;  // of the car along its path, metres
};

// A weightless car with the colliders of `build` drives along +Z at kSpeed from z = -8 through
// the zone at the origin.
struct Car {
    test::MessageLog* zone = nullptr;
    test::MessageLog* car = nullptr;
    eng::Rigidbody* body = nullptr;
};

Car BuildCar(test::Harness& h, Build build) {
    Car c;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* zone =
            test::MakeBox(s, "Zone", {0, 0, 0}, {kBoxLength, kBoxLength, kBoxLength}, true);
        c.zone = zone->AddComponent<test::MessageLog>();
        eng::GameObject* car = s.CreateObject("Car");
        car->transform()->SetPosition({0, 0, -8});
        auto child = [&](const char* name, float z, bool trigger) {
            eng::GameObject* go = test::MakeBox(s, name, {0, 0, -8 + z}, {1, 1, 1}, trigger);
            go->transform()->SetParent(car->transform());
        };
        switch (build) {
            case Build::SolidAndTriggerBox: {  // as the player's bus is made
                car->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 2});
                auto* shell = car->AddComponent<eng::BoxCollider>();
                shell->SetSize({1.2f, 1.2f, 2.2f});
                shell->SetTrigger(true);
                break;
            }
            case Build::TwoSolidChildren:
                child("Front", 1, false);
                child("Rear", -1, false);
                break;
            case Build::SolidRootTriggerChild:
                car->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 2});
                child("Shell", 0, true);
                break;
        }
        c.body = test::AddBody(car, 100, false);
        c.car = car->AddComponent<test::MessageLog>();
    });
    c.body->SetVelocity({0, 0, kSpeed});
    return c;
}

class SeveralColliders : public testing::TestWithParam<CarCase> {};

TEST_P(SeveralColliders, OneEnterOneExitAndOneStayPerStep) {
    const CarCase& k = GetParam();
    test::Harness h(0.02);
    Car c = BuildCar(h, k.build);
    h.StepSeconds(4);
    const int insideSteps = static_cast<int>((kBoxLength + k.length) / kSpeed / 0.02f);
    for (test::MessageLog* log : {c.zone, c.car}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->exits, 1);
        EXPECT_NEAR(log->stays, insideSteps - 1, 3);
    }
    EXPECT_EQ(c.car->enteredBy, "Zone");
}

INSTANTIATE_TEST_SUITE_P(
    Cars, SeveralColliders,
    testing::Values(CarCase{"SolidAndTriggerBox", Build::SolidAndTriggerBox, 2.2f},
                    CarCase{"TwoSolidChildren", Build::TwoSolidChildren, 3},
                    CarCase{"SolidRootTriggerChild", Build::SolidRootTriggerChild, 2}),
    [](const testing::TestParamInfo<CarCase>& i) { return std::string(i.param.name); });

// The messages name the collider that began overlapping first, for as long as it overlaps; then
// the one that began next.
TEST(SeveralColliders, MessagesNameTheFirstColliderIn) {
    test::Harness h(0.02);
    Car c = BuildCar(h, Build::TwoSolidChildren);
    ASSERT_TRUE(h.StepUntil([&] { return c.zone->enters == 1; }, 2));
    EXPECT_EQ(c.zone->enteredBy, "Front");
    h.StepSeconds(0.4);  // both inside now
    EXPECT_EQ(c.zone->stayedBy, "Front");
    ASSERT_TRUE(h.StepUntil([&] { return c.zone->exits == 1; }, 3));
    EXPECT_EQ(c.zone->stayedBy, "Rear");  // the front box left first
    EXPECT_EQ(c.zone->exitedBy, "Rear");
}

TEST(SeveralColliders, SwitchingOneOffInsideKeepsThePairIn) {
    test::Harness h(0.02);
    Car c = BuildCar(h, Build::TwoSolidChildren);
    ASSERT_TRUE(h.StepUntil([&] { return c.zone->enters == 1; }, 2));
    h.StepSeconds(0.4);
    eng::Transform* front = c.body->transform()->Find("Front");
    front->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    const int staysBefore = c.zone->stays;
    h.Step(3);
    EXPECT_EQ(c.zone->exits, 0);
    EXPECT_EQ(c.zone->stays, staysBefore + 3);
    EXPECT_EQ(c.zone->stayedBy, "Rear");
    h.StepSeconds(3);
    EXPECT_EQ(c.zone->enters, 1);
    EXPECT_EQ(c.zone->exits, 1);
}

// Deactivated inside, the car sends no exit, but its overlaps are forgotten: brought back and
// driven through again, it enters again, once, and leaves once.
TEST(SeveralColliders, ReenteringAfterADeactivationInsideEntersAgain) {
    test::Harness h(0.02);
    Car c = BuildCar(h, Build::TwoSolidChildren);
    ASSERT_TRUE(h.StepUntil([&] { return c.zone->enters == 1; }, 2));
    h.StepSeconds(0.4);
    eng::GameObject* car = c.body->gameObject();
    car->SetActive(false);
    h.Step(3);
    EXPECT_EQ(c.zone->exits, 0);
    car->transform()->SetPosition({0, 0, -8});
    car->SetActive(true);
    c.body->SetVelocity({0, 0, kSpeed});
    h.StepSeconds(4);
    EXPECT_EQ(c.zone->enters, 2);
    EXPECT_EQ(c.zone->exits, 1);
    EXPECT_EQ(c.car->enters, 2);
    EXPECT_EQ(c.car->exits, 1);
}

// Switched off and on again between two steps, inside the zone: its old overlaps are gone, so
// it enters anew rather than staying on.
TEST(SeveralColliders, ReactivatedBeforeTheNextStepEntersAgain) {
    test::Harness h(0.02);
    Car c = BuildCar(h, Build::SolidAndTriggerBox);
    ASSERT_TRUE(h.StepUntil([&] { return c.zone->enters == 1; }, 2));
    h.StepSeconds(0.2);
    c.body->gameObject()->SetActive(false);
    c.body->gameObject()->SetActive(true);
    h.Step();
    EXPECT_EQ(c.zone->enters, 2);
    EXPECT_EQ(c.zone->exits, 0);
    h.StepSeconds(3);
    EXPECT_EQ(c.zone->enters, 2);
    EXPECT_EQ(c.zone->exits, 1);
}

// --- only switched-on behaviours hear ---------------------------------------------------------

TEST(Trigger, ASwitchedOffBehaviourHearsNothingUntilSwitchedOn) {
    test::Harness h(0.02);
    Crossing c = BuildCrossing(h, false);
    auto* off = c.trigger->gameObject()->AddComponent<test::MessageLog>();
    off->SetEnabled(false);
    ASSERT_TRUE(h.StepUntil([&] { return c.trigger->enters == 1; }, 2));
    h.StepSeconds(0.2);
    EXPECT_EQ(off->total(), 0);
    off->SetEnabled(true);
    h.StepSeconds(3);
    EXPECT_EQ(off->enters, 0);  // it was switched on inside: the pair had already entered
    EXPECT_GT(off->stays, 0);
    EXPECT_EQ(off->exits, 1);
}

}  // namespace
