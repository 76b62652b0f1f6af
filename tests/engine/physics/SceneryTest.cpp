// Static scenery is not looked at on steps where nothing touched it, so every way game code can
// change a static collider must still reach the simulation: moving it, moving a parent, giving
// it another layer. And scenery far away must not change what happens near the bodies.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Harness.h"

namespace {

enum class Edit { MoveItself, MoveParent, LayerTheBodyIgnores, LayerTheBodyMeets };

struct EditCase {
    const char* name;
    Edit edit;
    bool floorHolds;  // after the edit, does the floor under the crate still carry it?
};

class SceneryEdit : public testing::TestWithParam<EditCase> {};

// A crate rests on a floor slab (on a holder object) for a while, so the slab has long been left
// alone; then game code edits the slab.
TEST_P(SceneryEdit, TakesEffectAtTheNextStep) {
    const EditCase& k = GetParam();
    test::Harness h(0.02);
    eng::GameObject* holder = nullptr;
    eng::GameObject* floor = nullptr;
    eng::GameObject* crate = nullptr;
    eng::PhysicsWorld::Of(h.engine()).IgnoreLayerCollision(3, 4);
    eng::PhysicsWorld::Of(h.engine()).IgnoreLayerCollision(3, 5);
    h.Build([&](eng::Scene& s) {
        holder = s.CreateObject("Holder");
        floor = test::MakeBox(s, "Floor", {0, -0.5f, 0}, {10, 1, 10});
        floor->transform()->SetParent(holder->transform());
        floor->SetLayer(k.edit == Edit::LayerTheBodyMeets ? 5 : 0);
        crate = test::MakeBox(s, "Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate->SetLayer(3);
        test::AddBody(crate, 10);
    });
    if (k.edit == Edit::LayerTheBodyMeets) {
        // The crate starts on a floor it ignores; it falls until the floor joins its layer.
        h.StepSeconds(0.3);
        ASSERT_LT(crate->transform()->position().y, 0.3f);
        floor->SetLayer(0);
        floor->transform()->SetPosition({0, -1.5f, 0});  // catch it where it is now
        h.StepSeconds(1);
        EXPECT_NEAR(crate->transform()->position().y, -0.5f, 0.05f);
        return;
    }
    h.StepSeconds(1);
    ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    switch (k.edit) {
        case Edit::MoveItself:
            floor->transform()->SetPosition({20, -0.5f, 0});
            break;
        case Edit::MoveParent:
            holder->transform()->SetPosition({20, 0, 0});
            break;
        case Edit::LayerTheBodyIgnores:
            floor->SetLayer(4);
            break;
        case Edit::LayerTheBodyMeets:
            break;
    }
    h.StepSeconds(0.5);
    if (k.floorHolds)
        EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    else
        EXPECT_LT(crate->transform()->position().y, -0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SceneryEdit,
    testing::Values(EditCase{"MoveItself", Edit::MoveItself, false},
                    EditCase{"MoveParent", Edit::MoveParent, false},
                    EditCase{"LayerTheBodyIgnores", Edit::LayerTheBodyIgnores, false},
                    EditCase{"LayerTheBodyMeets", Edit::LayerTheBodyMeets, true}),
    [](const testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

// A slab moved under a resting crate between steps, where a ray query is the first to look.
TEST(Scenery, AQueryBetweenStepsSeesAMovedSlab) {
    test::Harness h(0.02);
    eng::GameObject* slab = nullptr;
    h.Build([&](eng::Scene& s) { slab = test::MakeBox(s, "Slab", {0, 0, 0}, {2, 1, 2}); });
    h.Step(3);
    slab->transform()->SetPosition({0, 0, 30});
    eng::RaycastHit hit;
    EXPECT_FALSE(
        eng::PhysicsWorld::Of(h.engine())
            .Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, eng::kAllLayers, eng::QueryTriggers::Collide));
    ASSERT_TRUE(eng::PhysicsWorld::Of(h.engine())
                    .Raycast({0, 5, 30}, {0, -1, 0}, hit, 10, eng::kAllLayers,
                             eng::QueryTriggers::Collide));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

// Two identical tumbling stacks, one with a thousand boxes of scenery far off: the bodies must
// end exactly where they end without it.
TEST(Scenery, FarScenerySimulatesIdentically) {
    auto run = [](int sceneryBoxes) {
        test::Harness h(0.02);
        std::vector<eng::GameObject*> crates;
        h.Build([&](eng::Scene& s) {
            for (int i = 0; i < sceneryBoxes; ++i)
                test::MakeBox(s, "Far",
                              {500.0f + 3.0f * static_cast<float>(i % 40), 1,
                               3.0f * static_cast<float>(i / 40)},
                              {2, 2, 2});
            test::MakeGround(s);
            for (int i = 0; i < 6; ++i) {
                eng::GameObject* c = test::MakeBox(
                    s, "Crate", {0.3f * static_cast<float>(i), 0.6f + 1.1f * i, 0}, {1, 1, 1});
                test::AddBody(c, 5);
                crates.push_back(c);
            }
        });
        h.StepSeconds(3);
        std::vector<eng::Vec3> at;
        for (eng::GameObject* c : crates) at.push_back(c->transform()->position());
        return at;
    };
    const std::vector<eng::Vec3> bare = run(0), city = run(1000);
    ASSERT_EQ(bare.size(), city.size());
    for (size_t i = 0; i < bare.size(); ++i) {
        EXPECT_EQ(bare[i].x, city[i].x) << "crate " << i;
        EXPECT_EQ(bare[i].y, city[i].y) << "crate " << i;
        EXPECT_EQ(bare[i].z, city[i].z) << "crate " << i;
    }
    EXPECT_LT(bare.back().y, 4);  // the stack did tumble
}

}  // namespace
