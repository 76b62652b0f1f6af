/*
 * Builds bus bodies and driver figures from the catalogue data and checks their hierarchy,
 * measured size, door animation and rig weights. Two tests fill the prefab templates of a
 * catalogue and then instantiate one per record, while the door test builds a single body straight
 * from the first record. The door and driver tests add an AnimationSystem before the scene is
 * built, because they play states and read the moved transforms back after stepping the harness.
 * Each test resets the data asset it uses, so edits made by an earlier test do not leak in.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/anim/RigConstraint.h"
#include "engine/core/DataAssets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/bus/BusBodyBuilder.h"
#include "game/bus/DriverModel.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/bus/RigReferences.h"
#include "game/core/BusSelection.h"
#include "tests/support/Harness.h"

namespace {

// The bounds are in world space, so a caller that wants a height above the body's own origin has
// to subtract the body's position. A missing child gives default bounds instead of a null
// dereference, but a child that is found must carry a MeshRenderer.
eng::Bounds BoundsOf(eng::GameObject* go, const char* child) {
    eng::Transform* t = go->transform()->Find(child);
    return t ? t->gameObject()->GetComponent<eng::MeshRenderer>()->worldBounds() : eng::Bounds{};
}

float LeafYaw(eng::GameObject* body, const char* path) {
    eng::Transform* t = body->transform()->Find(path);
    // DeltaAngle folds the Euler angle into a signed turn, so a leaf stored at 275 degrees reads
    // as -85 and can be compared with its mirror leaf at 85. A missing leaf gives 1000, which no
    // tolerance in these tests accepts.
    return t ? eng::math::DeltaAngle(0, t->localEulerAngles().y) : 1000.0f;
}

TEST(BusBody, EveryCatalogueBusBuildsItsOwnBodyWithSeatsWheelsCabAndPaths) {
    test::Harness h;
    BusSelection& catalogue = eng::DataAssets::Reset<BusSelection>();
    // The loop instantiates busTemplate from the records, so the templates have to be filled
    // first.
    FillBusTemplates(catalogue);
    std::set<std::tuple<float, float, float>> sizes;
    std::set<eng::Material*> glass;
    float x = 0;
    for (const BusData& bus : catalogue.buses) {
        SCOPED_TRACE(bus.name);
        ASSERT_TRUE(bus.busTemplate);
        eng::GameObject* body = nullptr;
        h.Build([&](eng::Scene& s) {
            // The offset grows before it is used, so the bodies are placed at x = 40, 80, 120 and
            // so on, and do not overlap.
            body = s.Instantiate(bus.busTemplate, eng::Vec3(x += 40, 0, 0), eng::math::Identity());
        });
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name(), kBusBodyName);
        auto* stuff = body->GetComponent<BusSpecificStuff>();
        ASSERT_NE(stuff, nullptr);
        EXPECT_EQ(BusSpecificStuff::Ins, stuff) << "the body that woke last";
        // Seat and wheel counts come from the record, so a catalogue entry with other numbers is
        // checked without changing the test.
        EXPECT_EQ(stuff->seats.size(), static_cast<size_t>(bus.body.seats));
        EXPECT_EQ(stuff->wheels.size(), static_cast<size_t>(bus.body.wheels));
        for (auto& seat : stuff->seats) {
            ASSERT_TRUE(seat);
            EXPECT_TRUE(seat->transform()->IsChildOf(*body->transform()));
            const eng::Vec3 p = seat->transform()->localPosition();
            // Seat positions are compared in local space with half the width and half the length,
            // which assumes that the body's origin lies at its centre in x and z.
            EXPECT_LT(std::abs(p.x), bus.body.width * 0.5f) << "inside the body";
            EXPECT_LT(std::abs(p.z), bus.body.length * 0.5f);
        }
        eng::Transform* wheel = body->transform()->Find("Steering_Wheel");
        ASSERT_NE(wheel, nullptr) << "a direct child, as the fitting looks for it";
        EXPECT_LT(glm::distance(wheel->localPosition(), bus.drivingSeatPos), 1.0f)
            << "in front of the driver";
        ASSERT_EQ(stuff->hands.size(), 2u);
        for (auto& hand : stuff->hands)
            EXPECT_FALSE(hand->activeSelf()) << "hands wait for the first-person view";
        ASSERT_TRUE(stuff->BusFullBack);
        EXPECT_LT(stuff->BusFullBack->localPosition().z, 0.0f) << "at the back";
        EXPECT_EQ(stuff->FrontWayPointsChilds.size(), 3u);
        EXPECT_EQ(stuff->BackWayPointsChilds.size(), 3u);
        ASSERT_NE(stuff->GlassMaterial, nullptr);
        EXPECT_TRUE(stuff->GlassMaterial->transparent);
        // The set outlives the loop pass. Inserting a pointer that is already there returns false
        // in second, so two buses sharing one glass material fail here; tinting the glass of one
        // would otherwise tint the other.
        EXPECT_TRUE(glass.insert(stuff->GlassMaterial.get()).second)
            << "one glass material per body";
        EXPECT_EQ(body->transform()
                      ->Find("Glass")
                      ->gameObject()
                      ->GetComponent<eng::MeshRenderer>()
                      ->material,
                  stuff->GlassMaterial);
        // The painted shell matches the record's size.
        const eng::Bounds shell = BoundsOf(body, "Body");
        const eng::Vec3 size = shell.max - shell.min;
        EXPECT_GT(size.z, bus.body.length);
        EXPECT_LT(size.z, bus.body.length + 0.5f) << "length with bumpers and mirrors";
        // A target of height + 0.2 with a tolerance of 0.2 accepts a top between height and height
        // + 0.4 above the body's origin. A 3 m record may therefore measure 3.0 to 3.4 m.
        EXPECT_NEAR(shell.max.y - body->transform()->position().y, bus.body.height + 0.2f, 0.2f)
            << "the roof and what is on it";
        EXPECT_LT(shell.min.y - body->transform()->position().y, 0.3f)
            << "the skirt hangs low between the wheels";
        EXPECT_GT(size.x, bus.body.width);
        EXPECT_LT(size.x, bus.body.width + 0.7f) << "width with mirrors";
        // Two shells with exactly equal extents collapse into one entry, which the count after the
        // loop reveals.
        sizes.insert({size.x, size.y, size.z});
        auto* animator = body->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        for (const char* state : {"Open_Both_Door", "Close_Both_Door", "Open_Front_Door",
                                  "Close_Front_Door", "Open_Rear_Door", "Close_Rear_Door"})
            EXPECT_TRUE(animator->HasState(state)) << state;
        // The comparison works both ways: a record with a rear door needs the child, and a record
        // without one must not have it.
        EXPECT_EQ(body->transform()->Find("Rear_Door") != nullptr, bus.body.rearDoor);
    }
    EXPECT_EQ(sizes.size(), catalogue.buses.size()) << "every bus has a body of its own";
}

TEST(BusBody, DoorStatesSwingOnlyTheirLeavesOutAndBack) {
    test::Harness h;
    h.engine().AddSystem<eng::AnimationSystem>();
    BusSelection& catalogue = eng::DataAssets::Reset<BusSelection>();
    eng::GameObject* body = nullptr;
    // The body is built directly from its record, so this test does not need the templates.
    h.Build([&](eng::Scene& s) { body = s.Instantiate(BuildBusBody(catalogue.buses[0])); });
    auto* animator = body->GetComponent<eng::Animator>();
    const char* frontA = "Front_Door/Leaf_A";
    const char* rearB = "Rear_Door/Leaf_B";
    h.Step(2);
    EXPECT_NEAR(LeafYaw(body, frontA), 0, 0.1f) << "the body starts with its doors shut";

    animator->Play("Open_Front_Door");
    h.StepSeconds(0.4);
    // The sample is taken 0.4 s into the clip, when the leaf must be between 10 and 80 degrees. A
    // state that set the end pose at once would already read 85.
    const float halfway = LeafYaw(body, frontA);
    EXPECT_GT(halfway, 10.0f);
    EXPECT_LT(halfway, 80.0f) << "it swings, it does not jump";
    h.StepSeconds(1);
    EXPECT_NEAR(LeafYaw(body, frontA), 85, 0.5f);
    EXPECT_NEAR(LeafYaw(body, "Front_Door/Leaf_B"), -85, 0.5f) << "the leaves swing apart";
    EXPECT_NEAR(LeafYaw(body, rearB), 0, 0.1f) << "the rear door stays shut";
    // Swinging out: the free edge of the leaf moves away from the side.
    eng::Transform* leaf = body->transform()->Find(frontA);
    // The point lies 0.5 along the leaf's own z axis. Turned by 85 degrees it moves 0.5 * sin(85),
    // about 0.498, along x, which passes the 0.4 limit; a shut leaf would give 0, and one swinging
    // inward a negative value.
    EXPECT_GT(leaf->TransformPoint({0, 1, 0.5f}).x, leaf->position().x + 0.4f);

    animator->Play("Open_Rear_Door");
    h.StepSeconds(1.2);
    EXPECT_NEAR(LeafYaw(body, rearB), -85, 0.5f);
    // Playing the rear state must leave the front leaves where the previous state put them, so the
    // two doors can be worked one after the other.
    EXPECT_NEAR(LeafYaw(body, frontA), 85, 0.5f) << "the front door stays open";

    // CloseDoor has to shut both doors although they were opened by two separate states, and
    // OpenDoor below must end in the state that holds both open.
    body->GetComponent<BusSpecificStuff>()->CloseDoor();
    h.StepSeconds(1.2);
    EXPECT_NEAR(LeafYaw(body, frontA), 0, 0.5f);
    EXPECT_NEAR(LeafYaw(body, rearB), 0, 0.5f);
    body->GetComponent<BusSpecificStuff>()->OpenDoor();
    h.StepSeconds(1.2);
    EXPECT_TRUE(animator->IsInState("Open_Both_Door"));
    EXPECT_NEAR(LeafYaw(body, frontA), 85, 0.5f);
    EXPECT_NEAR(LeafYaw(body, rearB), -85, 0.5f);
}

TEST(DriverModel, EveryDriverSitsOnTriggerAndItsRigTakesOneWeight) {
    test::Harness h;
    h.engine().AddSystem<eng::AnimationSystem>();
    DriverSelection& drivers = eng::DataAssets::Reset<DriverSelection>();
    FillDriverTemplates(drivers);
    for (const PlayAbleDriver& d : drivers.drivers) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(d.driver);
        eng::GameObject* driver = nullptr;
        h.Build([&](eng::Scene& s) { driver = s.Instantiate(d.driver); });
        auto* animator = driver->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsInState("Idle_Generic"));
        auto* pose = driver->GetComponent<eng::FigurePose>();
        // The standing height is read before the trigger is set, because the same joint is
        // measured again once the figure sits.
        const float standingHead = pose->joint(eng::FigurePart::Head)->position().y;
        EXPECT_NEAR(standingHead, d.model.height * 0.85f, 0.2f) << "as tall as the driver";
        animator->SetTrigger("sit");
        h.StepSeconds(0.5);
        EXPECT_TRUE(animator->IsInState("Sit"));
        // The required drop scales with the driver: 0.5 m for a height of 1.75 m, and 0.4 m for
        // one of 1.4 m.
        EXPECT_LT(pose->joint(eng::FigurePart::Head)->position().y,
                  standingHead - 0.5f * d.model.height / 1.75f)
            << "seated, the head comes down";
        // Every part wears a look; the rig has its seven constraints.
        EXPECT_GE(driver->GetComponentsInChildren<eng::MeshRenderer>().size(), 11u);
        auto* rig = driver->GetComponent<ControlRig::Rig_References>();
        ASSERT_NE(rig, nullptr);
        const auto constraints = driver->GetComponentsInChildren<eng::RigConstraint>();
        ASSERT_EQ(constraints.size(), 7u);
        rig->_weight = 0.25f;
        // SendMessage finds the method by its name, so the string must keep the exact spelling of
        // the method. The result of 1 means that one receiver handled it.
        EXPECT_EQ(driver->SendMessage("SetAllWeigths"), 1);
        for (auto* c : constraints) EXPECT_FLOAT_EQ(c->weight(), 0.25f);
        EXPECT_EQ(rig->headRig->kind(), eng::RigConstraintKind::MultiAim);
        EXPECT_EQ(rig->hipRig->kind(), eng::RigConstraintKind::MultiParent);
        EXPECT_EQ(rig->spineRig->kind(), eng::RigConstraintKind::TwistChain);
        EXPECT_EQ(rig->LeftHandRig->kind(), eng::RigConstraintKind::TwoBoneIK);
        // An input above the range checks the clamp: 1.5 must reach the constraint as 1.
        rig->_weight = 1.5f;
        rig->SetAllWeigths();
        EXPECT_FLOAT_EQ(rig->RightLegRig->weight(), 1.0f) << "weights stay in 0..1";
    }
}

}  // namespace
