// Frustum culling drives the became-visible / became-invisible messages.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

class VisibilityLog : public eng::Behaviour {
public:
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

struct Fixture {
    eng::GameObject* camera;
    eng::GameObject* box;
    VisibilityLog* log;
};

Fixture Build(test::Harness& h, bool isStatic) {
    Fixture f{};
    h.Build([&](eng::Scene& s) {
        f.camera = s.CreateObject("Camera");
        f.camera->AddComponent<eng::Camera>();
        f.box = s.CreateObject("Box");
        f.box->transform()->SetPosition(eng::Vec3(0, 0, 10));
        f.box->AddComponent<eng::MeshRenderer>(eng::meshes::Box(), eng::models::Painted())
            ->SetStatic(isStatic);
        f.log = f.box->AddComponent<VisibilityLog>();
    });
    return f;
}

class Visibility : public ::testing::TestWithParam<bool> {};

TEST_P(Visibility, TurningAwayAndBackGivesExactlyOneMessageEach) {
    rendertest::Offscreen gpu;
    REQUIRE_GL(gpu);
    Fixture f = Build(gpu.harness(), GetParam());
    gpu.harness().Step(3);
    EXPECT_EQ(f.log->visible, 1);
    EXPECT_EQ(f.log->invisible, 0);
    EXPECT_TRUE(f.box->GetComponent<eng::MeshRenderer>()->isVisible());

    f.camera->transform()->SetEulerAngles(eng::Vec3(0, 180, 0));
    gpu.harness().Step(3);
    EXPECT_EQ(f.log->visible, 1);
    EXPECT_EQ(f.log->invisible, 1);
    EXPECT_FALSE(f.box->GetComponent<eng::MeshRenderer>()->isVisible());

    f.camera->transform()->SetEulerAngles(eng::Vec3(0, 0, 0));
    gpu.harness().Step(3);
    EXPECT_EQ(f.log->visible, 2);
    EXPECT_EQ(f.log->invisible, 1);
}

INSTANTIATE_TEST_SUITE_P(DynamicAndStatic, Visibility, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Static" : "Dynamic"; });

TEST(VisibilityRules, InvisibleMeansInvisibleToEveryCamera) {
    rendertest::Offscreen gpu;
    REQUIRE_GL(gpu);
    Fixture f = Build(gpu.harness(), false);
    eng::GameObject* second = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        second = s.CreateObject("Second Camera");
        second->AddComponent<eng::Camera>()->depth = 1;
    });
    gpu.harness().Step(2);
    f.camera->transform()->SetEulerAngles(eng::Vec3(0, 180, 0));
    gpu.harness().Step(2);
    EXPECT_EQ(f.log->invisible, 0) << "the second camera still sees the box";
    second->transform()->SetEulerAngles(eng::Vec3(0, 90, 0));
    gpu.harness().Step(2);
    EXPECT_EQ(f.log->visible, 1);
    EXPECT_EQ(f.log->invisible, 1);
}

TEST(VisibilityRules, ACameraWhoseMaskSkipsTheLayerDoesNotSeeIt) {
    rendertest::Offscreen gpu;
    REQUIRE_GL(gpu);
    Fixture f = Build(gpu.harness(), false);
    f.box->SetLayer(5);
    f.camera->GetComponent<eng::Camera>()->cullingMask = ~(1u << 5);
    gpu.harness().Step(2);
    EXPECT_EQ(f.log->visible, 0);
    f.camera->GetComponent<eng::Camera>()->cullingMask = 1u << 5;
    gpu.harness().Step(2);
    EXPECT_EQ(f.log->visible, 1);
}

TEST(VisibilityRules, HeadlessRunsCullNothingAndSendNoMessages) {
    rendertest::Offscreen headless(320, 180, eng::RenderSettings::Mode::Headless);
    EXPECT_FALSE(headless.renderer().hasGL());
    Fixture f = Build(headless.harness(), false);
    headless.harness().Step(3);
    f.camera->transform()->SetEulerAngles(eng::Vec3(0, 180, 0));
    headless.harness().Step(3);
    EXPECT_EQ(f.log->visible, 0);
    EXPECT_EQ(f.log->invisible, 0);
    EXPECT_TRUE(headless.renderer().ReadPixels().empty());
    // Components keep their data without GL.
    EXPECT_EQ(f.box->GetComponent<eng::MeshRenderer>()->mesh->triangleCount(), 12u);
}

}  // namespace
