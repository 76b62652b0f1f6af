#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

constexpr int kNearLayer = 3, kFarLayer = 5, kTriggerLayer = 7;

// Along +Z from the origin: a box on layer 3 at z=5, a trigger on layer 7 at z=3 and a box on
// layer 5 at z=10.
class Queries : public testing::Test {
protected:
    void SetUp() override {
        h.Build([&](eng::Scene& s) {
            test::MakeBox(s, "Near", {0, 0, 5}, {2, 2, 1})->SetLayer(kNearLayer);
            test::MakeBox(s, "Far", {0, 0, 10}, {2, 2, 1})->SetLayer(kFarLayer);
            test::MakeBox(s, "Zone", {0, 0, 3}, {2, 2, 1}, true)->SetLayer(kTriggerLayer);
        });
    }
    test::Harness h{0.02};
};

struct MaskCase {
    const char* name;
    eng::LayerMask mask;
    eng::QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
    float distance;        // to the face the cast meets
};

const MaskCase kMaskCases[] = {
    {"All", eng::kAllLayers, eng::QueryTriggers::Collide, "Zone", 2.5f},
    {"AllButTriggers", eng::kAllLayers, eng::QueryTriggers::Ignore, "Near", 4.5f},
    {"FarOnly", eng::LayerBit(kFarLayer), eng::QueryTriggers::Collide, "Far", 9.5f},
    {"NearAndFar", eng::LayerBit(kNearLayer) | eng::LayerBit(kFarLayer),
     eng::QueryTriggers::Collide, "Near", 4.5f},
    {"Nothing", eng::LayerBit(12), eng::QueryTriggers::Collide, nullptr, 0},
};

class RayMasks : public Queries, public testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, RaycastHitsTheFirstColliderInTheMask) {
    const MaskCase& k = GetParam();
    eng::RaycastHit hit;
    const bool any = eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, k.mask, k.triggers);
    ASSERT_EQ(any, k.expected != nullptr);
    if (!any) return;
    EXPECT_EQ(hit.collider->gameObject()->name(), k.expected);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, k.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

TEST_P(RayMasks, BoxCastHitsTheFirstColliderInTheMask) {
    const MaskCase& k = GetParam();
    eng::RaycastHit hit;
    // A half-metre box swept from the origin meets each face 0.25 m earlier than the ray.
    const bool any = eng::Physics::BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {0, 0, 1}, hit,
                                           eng::math::Identity(), 50, k.mask, k.triggers);
    ASSERT_EQ(any, k.expected != nullptr);
    if (!any) return;
    EXPECT_EQ(hit.collider->gameObject()->name(), k.expected);
    EXPECT_NEAR(hit.distance, k.distance - 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Masks, RayMasks, testing::ValuesIn(kMaskCases),
                         [](const testing::TestParamInfo<MaskCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(Queries, RayStopsAtMaxDistance) {
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, eng::LayerBit(kNearLayer)));
    EXPECT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f, eng::LayerBit(kNearLayer)));
}

TEST_F(Queries, BoxCastWideEnoughCatchesWhatARayMisses) {
    // Offset sideways by 1.2 m: the ray passes beside the 2 m wide boxes, a 1 m box does not.
    EXPECT_FALSE(eng::Physics::Raycast({1.2f, 0, 0}, {0, 0, 1}, 50, eng::LayerBit(kNearLayer)));
    eng::RaycastHit hit;
    EXPECT_TRUE(eng::Physics::BoxCast({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit,
                                      eng::math::Identity(), 50, eng::LayerBit(kNearLayer)));
}

std::vector<std::string> Names(const std::vector<eng::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(Queries, OverlapSphereReturnsEachColliderInTheMaskOnce) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(eng::Physics::OverlapSphere({0, 0, 4}, 1.2f)), (V{"Near", "Zone"}));
    EXPECT_EQ(Names(eng::Physics::OverlapSphere({0, 0, 4}, 1.2f, eng::kAllLayers,
                                                eng::QueryTriggers::Ignore)),
              (V{"Near"}));
    EXPECT_EQ(Names(eng::Physics::OverlapSphere({0, 0, 4}, 1.2f, eng::LayerBit(kFarLayer))), V{});
    EXPECT_EQ(Names(eng::Physics::OverlapSphere(
                  {0, 0, 7}, 10, eng::LayerBit(kFarLayer) | eng::LayerBit(kNearLayer))),
              (V{"Far", "Near"}));
    EXPECT_EQ(Names(eng::Physics::OverlapSphere({0, 0, -5}, 1)), V{});
}

TEST_F(Queries, SeeObjectsMovedSinceTheLastStep) {
    h.scene().Find("Far")->transform()->SetPosition({0, 0, 1.5f});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, eng::LayerBit(kFarLayer)));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

// A body and the trigger riding on it, moved by game code after the step, are found where they
// are now by a query for their own layer.
TEST_F(Queries, SeeBodiesAndTheirTriggersMovedSinceTheLastStep) {
    eng::GameObject* cart = test::MakeBox(h.scene(), "Cart", {20, 0, 0}, {1, 1, 1});
    cart->SetLayer(kNearLayer);
    test::AddBody(cart, 5, false)->SetKinematic(true);
    eng::GameObject* flag = test::MakeBox(h.scene(), "Flag", {20, 0, -1}, {1, 1, 0.2f}, true);
    flag->SetLayer(kTriggerLayer);
    flag->transform()->SetParent(cart->transform());
    h.Step(2);
    cart->transform()->SetPosition({0, 0, 1.5f});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, eng::LayerBit(kNearLayer),
                                      eng::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), cart);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, eng::LayerBit(kTriggerLayer),
                                      eng::QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->gameObject(), flag);
    EXPECT_NEAR(hit.distance, 0.4f, 1e-3f);
}

}  // namespace

namespace {

// Ground checks on a city-sized slab read the true height, not one off by the ray cast's
// approximation.
TEST(RaycastPrecision, ReadsTheTopOfAHugeSlabExactly) {
    test::Harness h(0.02);
    h.Build([](eng::Scene& s) { test::MakeBox(s, "Slab", {0, -0.5f, 0}, {1700, 1, 1700}); });
    for (eng::Vec3 from : {eng::Vec3(0, 10, 0), eng::Vec3(613, 3, -402), eng::Vec3(-840, 1, 845)}) {
        eng::RaycastHit hit;
        ASSERT_TRUE(eng::Physics::Raycast(from, {0, -1, 0}, hit, 50)) << from.x << " " << from.y;
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NEAR(hit.distance, from.y, 1e-3f);
    }
}

}  // namespace

namespace {

// A traffic car's sensor sweeps just above a city-sized ground: it must not see the ground, and
// a sweep down onto it stops at its top.
TEST(BoxCastPrecision, SweepsAboveAndOntoAHugeSlab) {
    test::Harness h(0.02);
    h.Build([](eng::Scene& s) { test::MakeBox(s, "Slab", {0, -0.5f, 0}, {1700, 1, 1700}); });
    const eng::Vec3 half(0.9f, 0.4f, 0.1f);
    for (eng::Vec3 from :
         {eng::Vec3(0, 0.6f, 0), eng::Vec3(613, 0.6f, -402), eng::Vec3(-800, 0.6f, 800)}) {
        eng::RaycastHit hit;
        EXPECT_FALSE(eng::Physics::BoxCast(from, half, {0, 0, 1}, hit, eng::math::Identity(), 30))
            << "at " << from.x << ", " << from.z << " hit at " << hit.distance;
        ASSERT_TRUE(eng::Physics::BoxCast(from + eng::Vec3(0, 2, 0), half, {0, -1, 0}, hit,
                                          eng::math::Identity(), 30));
        EXPECT_NEAR(hit.distance, 2.6f - 0.4f, 0.02f);
    }
}

}  // namespace

namespace {

TEST_F(Queries, OverlapBoxTurnsWithItsOrientation) {
    using V = std::vector<std::string>;
    // A long thin box along X at z=5 touches only "Near"; turned a quarter it runs along Z and
    // reaches "Zone" and "Far" too.
    const eng::Vec3 half(0.2f, 0.2f, 4.0f);
    EXPECT_EQ(Names(eng::Physics::OverlapBox({0, 0, 5}, half, eng::math::Euler(0, 90, 0))),
              (V{"Near"}));
    EXPECT_EQ(Names(eng::Physics::OverlapBox({0, 0, 6}, half)), (V{"Far", "Near", "Zone"}));
    EXPECT_EQ(Names(eng::Physics::OverlapBox({0, 0, 6}, half, eng::math::Identity(),
                                             eng::kAllLayers, eng::QueryTriggers::Ignore)),
              (V{"Far", "Near"}));
}

TEST_F(Queries, ColliderBoundsFollowTheObject) {
    eng::Collider* near = h.scene().Find("Near")->GetComponent<eng::Collider>();
    eng::ColliderBounds b = near->bounds();
    EXPECT_NEAR(glm::distance(b.center, eng::Vec3(0, 0, 5)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(b.size(), eng::Vec3(2, 2, 1)), 0, 1e-3f);
    near->transform()->SetEulerAngles({0, 90, 0});
    b = near->bounds();
    EXPECT_NEAR(glm::distance(b.size(), eng::Vec3(1, 2, 2)), 0, 1e-3f);
    EXPECT_TRUE(b.Contains({0.4f, 0.9f, 5.9f}));
    EXPECT_FALSE(b.Contains({0.6f, 0, 5}));
}

}  // namespace
