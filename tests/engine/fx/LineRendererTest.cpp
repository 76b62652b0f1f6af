#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

using eng::Vec3;

TEST(LineRenderer, KeepsExactlyThePointsGivenInTheirOrder) {
    test::Harness h;
    eng::LineRenderer* line = nullptr;
    h.Build(
        [&](eng::Scene& s) { line = s.CreateObject("Route")->AddComponent<eng::LineRenderer>(); });
    EXPECT_EQ(line->positionCount(), 0);
    const std::vector<Vec3> route = {{0, 0, 0}, {5, 0, 10}, {-3, 0, 20}, {5, 0, 10}, {9, 1, 2}};
    line->SetPositions(route);
    EXPECT_EQ(line->positions(), route);
    for (int i = 0; i < line->positionCount(); ++i)
        EXPECT_EQ(line->GetPosition(i), route[static_cast<size_t>(i)]);
    line->SetPosition(2, Vec3(7, 7, 7));
    line->SetPosition(99, Vec3(1));  // ignored
    EXPECT_EQ(line->GetPosition(2), Vec3(7, 7, 7));
    EXPECT_EQ(line->positionCount(), 5);
    line->SetPositions({route[4], route[0]});
    EXPECT_EQ(line->positions(), (std::vector<Vec3>{route[4], route[0]}));
    line->SetPositions({});
    EXPECT_EQ(line->positionCount(), 0);
}

TEST(LineRenderer, RibbonFollowsThePointsInOrderFromAMovedObject) {
    test::Harness h;
    eng::LineRenderer* line = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* go = s.CreateObject("Route");
        go->transform()->SetPosition(Vec3(100, 0, 0));  // world-space points ignore this
        line = go->AddComponent<eng::LineRenderer>();
    });
    const std::vector<Vec3> route = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    line->SetPositions(route);
    line->PrepareFrame(0);
    const auto& v = line->mesh->vertices;
    ASSERT_EQ(v.size(), 6u);  // two edges per point
    const eng::Transform* t = line->gameObject()->transform();
    for (size_t i = 0; i < route.size(); ++i) {
        EXPECT_LT(glm::distance(t->TransformPoint(v[2 * i].position), route[i]), 1e-4f);
        EXPECT_LT(glm::distance(t->TransformPoint(v[2 * i + 1].position), route[i]), 1e-4f);
    }
    EXPECT_EQ(line->mesh->triangleCount(), 4u);
}

TEST(LineRenderer, DrawsItsColourAcrossTheView) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::LineRenderer* line = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        auto* cam = s.CreateObject("Camera")->AddComponent<eng::Camera>();
        cam->clearFlags = eng::Camera::Clear::SolidColor;
        cam->backgroundColor = eng::Vec4(0, 0, 0, 1);
        line = s.CreateObject("Line")->AddComponent<eng::LineRenderer>();
        line->startColor = line->endColor = eng::Vec4(0, 1, 0, 1);
        line->startWidth = line->endWidth = 0.5f;
    });
    line->SetPositions({Vec3(-3, 0, 10), Vec3(3, 0, 10)});
    const auto frame = gpu.Frame();
    const eng::Vec3 mid = rendertest::Pixel(frame, 160, 80, 45);
    EXPECT_GT(mid.y, 0.9f);
    EXPECT_LT(mid.x, 0.1f);
    EXPECT_EQ(rendertest::Pixel(frame, 160, 80, 10), Vec3(0, 0, 0));
    EXPECT_EQ(rendertest::Pixel(frame, 160, 5, 45), Vec3(0, 0, 0)) << "the line ends at x = -3";
}

}  // namespace
