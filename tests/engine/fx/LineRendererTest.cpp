/*
 * Covers a line renderer at three stages: the stored point list, the ribbon mesh made from it, and
 * the pixels it puts on screen. Points are given in world space and must keep their order and
 * number. The first two cases need only a plain harness; the drawing case renders offscreen and is
 * run once for each listed alignment.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Models.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

using eng::Vec3;

TEST(LineRenderer, KeepsExactlyThePointsGivenInTheirOrder) {
    test::Harness h;
    eng::LineRenderer* line = nullptr;
    h.Build(
        [&](eng::Scene& s) { line = s.CreateObject("Route")->AddComponent<eng::LineRenderer>(); });
    EXPECT_EQ(line->positionCount(), 0);
    // (5,0,10) appears twice with another point between, so any merging of duplicates or sorting
    // would show up as a difference.
    const std::vector<Vec3> route = {{0, 0, 0}, {5, 0, 10}, {-3, 0, 20}, {5, 0, 10}, {9, 1, 2}};
    line->SetPositions(route);
    EXPECT_EQ(line->positions(), route);
    for (int i = 0; i < line->positionCount(); ++i)
        EXPECT_EQ(line->GetPosition(i), route[static_cast<size_t>(i)]);
    line->SetPosition(2, Vec3(7, 7, 7));
    line->SetPosition(99, Vec3(1));  // ignored
    EXPECT_EQ(line->GetPosition(2), Vec3(7, 7, 7));
    EXPECT_EQ(line->positionCount(), 5);
    // Setting a new list replaces the old one outright: five points shrink to two, with nothing
    // left over from the longer route. An empty list then clears the line.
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
    // Called directly because no frame is stepped here; the mesh is read right after it.
    line->PrepareFrame(0);
    const auto& v = line->mesh->vertices;
    // Fatal on mismatch, because the loop below indexes up to vertex 5.
    ASSERT_EQ(v.size(), 6u);  // two edges per point
    const eng::Transform* t = line->gameObject()->transform();
    for (size_t i = 0; i < route.size(); ++i) {
        // Vertices are stored relative to the object, so they go through its transform to be
        // compared in world space; this cancels the 100 unit offset. Both vertices of a pair sit
        // on the point itself, which means the mesh positions do not contain the line's width.
        EXPECT_LT(glm::distance(t->TransformPoint(v[2 * i].position), route[i]), 1e-4f);
        EXPECT_LT(glm::distance(t->TransformPoint(v[2 * i + 1].position), route[i]), 1e-4f);
    }
    // Three points make two segments, and each segment is a quad of two triangles.
    EXPECT_EQ(line->mesh->triangleCount(), 4u);
}

// The parameter is the alignment under test; the fixture adds no state of its own.
class LineDrawing : public ::testing::TestWithParam<eng::LineRenderer::Alignment> {};

TEST_P(LineDrawing, DrawsItsColourAcrossTheView) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::LineRenderer* line = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        eng::GameObject* eye = s.CreateObject("Camera");
        // Looking down at a slant, so both a facing and a flat strip show their width.
        eye->transform()->SetPosition(Vec3(0, 6, 2));
        eye->transform()->LookAt(Vec3(0, 0, 10));
        eye->AddComponent<eng::Camera>();  // clears to the sky, drawn between opaque and
                                           // see-through
        // An opaque unlit lamp head in view, so the see-through pass follows other programs.
        eng::GameObject* lamp = s.CreateObject("Lamp");
        lamp->transform()->SetPosition(Vec3(4, 3, 12));
        lamp->AddComponent<eng::MeshRenderer>(eng::meshes::Box(), eng::models::Glow());
        line = s.CreateObject("Line")->AddComponent<eng::LineRenderer>();
        // Magenta without any green is easy to tell from the other things in view, which is what
        // the pixel test below depends on.
        line->startColor = line->endColor = eng::Vec4(1, 0, 1, 1);
        line->startWidth = line->endWidth = 0.5f;
        line->alignment = GetParam();
    });
    // The line runs through (0,0,10), the point the camera looks at, so it crosses the middle of
    // the image.
    line->SetPositions({Vec3(-3, 0, 10), Vec3(3, 0, 10)});
    const auto frame = gpu.Frame();
    auto isLine = [&](int x, int y) {
        const Vec3 p = rendertest::Pixel(frame, 160, x, y);
        // Leaves a tenth of slack per channel for rounding, while a pixel noticeably blended with
        // the background is rejected.
        return p.x > 0.9f && p.y < 0.1f && p.z > 0.9f;
    };
    // (80,45) is the centre of the 160 x 90 frame. The two misses are in the same column away from
    // the line, and in the same row beyond its end.
    EXPECT_TRUE(isLine(80, 45));
    EXPECT_FALSE(isLine(80, 10));
    EXPECT_FALSE(isLine(5, 45)) << "the line ends at x = -3";
}

// Runs the drawing test for both alignments. The lambda supplies readable test name suffixes in
// place of the default index; they must be unique and hold only characters that are valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(Alignments, LineDrawing,
                         ::testing::Values(eng::LineRenderer::Alignment::View,
                                           eng::LineRenderer::Alignment::Flat),
                         [](const auto& info) {
                             return info.param == eng::LineRenderer::Alignment::Flat ? "Flat"
                                                                                     : "View";
                         });

}  // namespace
