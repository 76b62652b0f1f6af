/*
 * Pins down the engine's rotation conventions and the way a transform combines its own pose with
 * its parents'. The Space tests use the math functions alone. The Transform tests build small
 * hierarchies, move or reparent objects, and compare world poses with values worked out by hand.
 * Poses and versions are read right after a change, without stepping the harness, so cached values
 * have to be renewed on reading.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using eng::Quat;
using eng::Vec3;
namespace math = eng::math;

namespace {

// Compares axis by axis, so eps bounds each component's error and not the distance between the
// points.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Space, PositiveTurnAboutUpSwingsForwardTowardRight) {
    ExpectNear(math::Euler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // A positive pitch tips forward down; a positive roll swings right toward up.
    ExpectNear(math::Euler(90, 0, 0) * Vec3(0, 0, 1), Vec3(0, -1, 0));
    ExpectNear(math::Euler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Space, EulerAppliesZThenXThenY) {
    // The rightmost factor acts on a vector first: 10 degrees about Z, then 20 about X, then 30
    // about Y. Swapping factors would give a different turn.
    const Quat composed = math::Euler(0, 30, 0) * math::Euler(20, 0, 0) * math::Euler(0, 0, 10);
    EXPECT_LT(math::Angle(math::Euler(20, 30, 10), composed), 1e-3f);
}

TEST(Space, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Negative angles come back with 360 added, so -90 reads as 270, and a full turn reads as 0.
    // The comparison does not wrap, so reading 359.99 or more in place of 0 would fail.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{-10, 0, 0}, {350, 0, 0}}, {{20, 30, 10}, {20, 30, 10}},
        {{0, 360, 0}, {0, 0, 0}},   {{0, 0, -45}, {0, 0, 315}}, {{45, 190, 300}, {45, 190, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(math::EulerAngles(math::Euler(c.in)), c.out, 1e-2f);
    }
}

TEST(Transform, WorldAndLocalFollowTheParentChain) {
    test::Harness h;
    eng::Scene& s = h.scene();
    auto* parent = s.CreateObject("parent");
    auto* child = s.CreateObject("child", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    // One unit along the parent's Z becomes 2 by scale, turns to (2, 0, 0) and is added to (10, 0,
    // 0), which gives x = 12.
    child->transform()->SetLocalPosition({0, 0, 1});

    // Local +Z of the parent is world +X, scaled by 2.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    // Scaling gives (0, 2, 2), the turn gives (2, 2, 0), and the parent's position brings it to
    // (12, 2, 0). The inverse below undoes these steps in the opposite order.
    ExpectNear(parent->transform()->TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    // The same quarter turn that carries +Z to +X carries +X to -Z.
    ExpectNear(child->transform()->right(), {0, 0, -1});

    // Moving the parent moves the cached child.
    parent->transform()->SetPosition({0, 5, 0});
    ExpectNear(child->transform()->position(), {2, 5, 0});

    // Each local axis keeps its own scale through the turn (scale first, then rotation).
    parent->transform()->SetLocalScale({2, 3, 4});
    // (1, 1, 1) scales to (2, 3, 4), turns to (4, 3, -2) and moves up by 5 to (4, 8, -2). Turning
    // before scaling would put the factors for X and Z on the wrong axes.
    ExpectNear(parent->transform()->TransformPoint({1, 1, 1}), {4, 8, -2});
    ExpectNear(child->transform()->position(), {4, 5, 0});
}

// A cache that keys on a child's version (the renderer's world bounds) must see every move of
// an ancestor, also a second one made before anything read the child's pose again.
TEST(Transform, EveryAncestorMoveGivesTheDescendantsANewVersion) {
    test::Harness h;
    eng::Scene& s = h.scene();
    auto* root = s.CreateObject("root");
    auto* parent = s.CreateObject("parent", root->transform());
    auto* child = s.CreateObject("child", parent->transform());
    (void)child->transform()->position();
    // Tries the grandparent and then the direct parent, so a change has to travel through two
    // levels as well as one.
    for (eng::Transform* mover : {root->transform(), parent->transform()}) {
        SCOPED_TRACE(mover->gameObject()->name());
        // Local moves read no pose, so the mover stays dirty between the two.
        mover->SetLocalPosition(Vec3(1, 0, 0));
        const uint32_t seen = child->transform()->version();  // read, pose left stale
        // The child's pose is still stale from the first move. A version raised just when a clean
        // pose turns stale would miss this second move.
        mover->SetLocalPosition(Vec3(1, 0, 3));
        EXPECT_NE(child->transform()->version(), seen);
        const uint32_t after = child->transform()->version();
        (void)child->transform()->position();
        EXPECT_EQ(child->transform()->version(), after) << "reading a pose is not a move";
    }
}

TEST(Transform, SetParentKeepsWorldPoseOnlyWhenAsked) {
    test::Harness h;
    eng::Scene& s = h.scene();
    auto* a = s.CreateObject("a");
    auto* b = s.CreateObject("b");
    a->transform()->SetPosition({5, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    b->transform()->SetPosition({1, 2, 3});

    // With true, b's local pose is recomputed under the moved and turned parent, so its world
    // position stays at (1, 2, 3).
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 2, 3});
    EXPECT_EQ(b->transform()->parent(), a->transform());

    b->transform()->SetParent(nullptr, true);
    auto* c = s.CreateObject("c");
    c->transform()->SetLocalPosition({0, 0, 2});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->localPosition(), {0, 0, 2});
    // With false the local (0, 0, 2) is kept and read in a's space: the quarter turn makes it (2,
    // 0, 0), and a's position adds 5 on X.
    ExpectNear(c->transform()->position(), {7, 0, 0});
}

TEST(Transform, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    test::Harness h;
    auto* go = h.scene().CreateObject("eye");
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->LookAt(Vec3(10, 0, 10));
    // The forward axis has unit length, so the offset to the target is normalized before
    // comparing.
    ExpectNear(go->transform()->forward(), glm::normalize(Vec3(1, 0, 1)));
    ExpectNear(go->transform()->up(), {0, 1, 0});
    EXPECT_NEAR(go->transform()->eulerAngles().y, 45.0f, 1e-3f);
}

TEST(Transform, SiblingIndexOrdersChildren) {
    test::Harness h;
    eng::Scene& s = h.scene();
    auto* root = s.CreateObject("root");
    auto* x = s.CreateObject("x", root->transform());
    auto* y = s.CreateObject("y", root->transform());
    auto* z = s.CreateObject("z", root->transform());
    // Children are numbered from 0 in the order they were created.
    EXPECT_EQ(z->transform()->GetSiblingIndex(), 2);
    // Moving z to the front shifts the others back by one: x goes from 0 to 1 and y from 1 to 2.
    z->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), z->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(y->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(root->transform()->Find("y"), y->transform());
}

}  // namespace
