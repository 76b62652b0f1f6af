// Changes game code makes while the simulation runs: layers, sizes, trigger flags, bodies
// added to and taken from objects that already have colliders.
#include <gtest/gtest.h>

#include "engine/core/DestroyQueue.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

TEST(PhysicsChanges, ALayerChangeTakesEffectInFlight) {
    test::Harness h(0.02);
    eng::GameObject* box = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s)->SetLayer(4);
        box = test::MakeBox(s, "Box", {0, 3, 0}, {1, 1, 1});
        box->SetLayer(6);
        test::AddBody(box, 10);
    });
    eng::PhysicsWorld::Of(h.engine()).IgnoreLayerCollision(4, 6);
    h.StepSeconds(0.3);
    box->SetLayer(0);  // back on a layer that meets the ground
    h.StepSeconds(2);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

TEST(PhysicsChanges, ResizingATriggerKeepsWhatIsInsideInside) {
    test::Harness h(0.02);
    test::MessageLog* zone = nullptr;
    h.Build([&](eng::Scene& s) {
        zone =
            test::MakeBox(s, "Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<test::MessageLog>();
        test::AddBody(test::MakeBox(s, "Crate", {0, 0, 0}, {1, 1, 1}), 1, false);
    });
    h.Step(3);
    ASSERT_EQ(zone->enters, 1);
    zone->gameObject()->GetComponent<eng::BoxCollider>()->SetSize({6, 6, 6});
    h.Step(3);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(zone->exits, 0);
    // Moved off the crate: a real exit.
    zone->gameObject()->GetComponent<eng::BoxCollider>()->SetCenter({10, 0, 0});
    h.Step(2);
    EXPECT_EQ(zone->exits, 1);
}

TEST(PhysicsChanges, ASolidColliderTurnedTriggerLetsTheBodyThrough) {
    test::Harness h(0.02);
    test::MessageLog* ground = nullptr;
    eng::GameObject* box = nullptr;
    h.Build([&](eng::Scene& s) {
        ground = test::MakeGround(s)->AddComponent<test::MessageLog>();
        box = test::MakeBox(s, "Box", {0, 0.5f, 0}, {1, 1, 1});
        test::AddBody(box, 10);
    });
    h.StepSeconds(0.5);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    box->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    h.StepSeconds(0.5);
    EXPECT_LT(box->transform()->position().y, -0.5f);
    EXPECT_EQ(ground->enters, 1);
}

TEST(PhysicsChanges, BodiesAddedAndRemovedAtRunTime) {
    test::Harness h(0.02);
    eng::GameObject* shelf = nullptr;
    eng::GameObject* crate = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        shelf = test::MakeBox(s, "Shelf", {0, 3, 0}, {2, 0.2f, 2});
        test::AddBody(shelf, 50);
        shelf->GetComponent<eng::Rigidbody>()->SetKinematic(true);
        crate = test::MakeBox(s, "Crate", {0, 6, 0}, {1, 1, 1});
    });
    h.StepSeconds(0.5);
    // The crate is scenery until it gets a body; then it falls onto the shelf.
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 6);
    test::AddBody(crate, 5);
    h.StepSeconds(1.5);
    EXPECT_NEAR(crate->transform()->position().y, 3.6f, 0.05f);
    // Without its body the shelf is plain scenery and still carries the crate.
    eng::Destroy(shelf->GetComponent<eng::Rigidbody>());
    h.StepSeconds(1);
    EXPECT_NEAR(crate->transform()->position().y, 3.6f, 0.05f);
    EXPECT_EQ(shelf->GetComponent<eng::Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(crate->GetComponent<eng::Collider>()->attachedRigidbody(),
              crate->GetComponent<eng::Rigidbody>());
}

// A body owns the solid colliders of its children however it comes: added at run time on top
// of a live tree, or woken again with its whole object after being switched off with it.
TEST(PhysicsChanges, ABodyTakesInItsChildrensCollidersWhenAddedAndWhenWokenAgain) {
    test::Harness h(0.02);
    eng::GameObject* cart = nullptr;
    eng::GameObject* wheelBox = nullptr;
    h.Build([&](eng::Scene& s) {
        test::MakeGround(s);
        cart = s.CreateObject("Cart");
        cart->transform()->SetPosition({0, 4, 0});
        wheelBox = test::MakeBox(s, "Load", {0, 4, 0}, {1, 1, 1});
        wheelBox->transform()->SetParent(cart->transform());
    });
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(cart->transform()->position().y, 4) << "no body yet: scenery";
    auto* body = test::AddBody(cart, 5);
    h.StepSeconds(1.5);
    EXPECT_EQ(wheelBox->GetComponent<eng::Collider>()->attachedRigidbody(), body);
    EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.05f) << "the load lands on the ground";
    for (int round = 0; round < 2; ++round) {
        cart->SetActive(false);
        h.Step(2);
        cart->transform()->SetPosition({0, 3, 0});
        cart->SetActive(true);
        h.StepSeconds(1.5);
        EXPECT_EQ(wheelBox->GetComponent<eng::Collider>()->attachedRigidbody(), body);
        EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.05f)
            << "woken again, it falls and its load still carries it";
    }
}

}  // namespace
