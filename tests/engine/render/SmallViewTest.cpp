// What a small top-down view (the minimap's) costs: it draws only the squares of a city area it
// sees, can leave out moving things too small for its pixels, and keeps its picture while its
// view stays still, drawing again once it moved far enough or kept the picture long enough.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

using eng::Vec3;
using eng::Vec4;

using rendertest::Flat;

// A camera 100 m up looking straight down over (x, z), `half` metres from the middle to the top
// edge of its picture.
eng::Camera* TopDown(eng::Scene& s, float x, float z, float half) {
    eng::GameObject* go = s.CreateObject("Top Camera");
    go->transform()->SetPosition(Vec3(x, 100, z));
    go->transform()->SetEulerAngles(Vec3(90, 0, 0));
    auto* cam = go->AddComponent<eng::Camera>();
    cam->projection = eng::Camera::Projection::Orthographic;
    cam->orthographicSize = half;
    cam->farClipPlane = 200;
    cam->clearFlags = eng::Camera::Clear::SolidColor;
    cam->backgroundColor = Vec4(0, 0, 0, 1);
    return cam;
}

eng::MeshRenderer* AddBox(eng::Scene& s, Vec3 at, float side,
                          const std::shared_ptr<eng::Material>& material, bool isStatic) {
    eng::GameObject* go = s.CreateObject("Box");
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<eng::MeshRenderer>(eng::meshes::Box(Vec3(side)), material);
    r->SetStatic(isStatic);
    return r;
}

class SmallView : public ::testing::Test {
protected:
    void SetUp() override { eng::Environment::Get().fog = false; }
    rendertest::Offscreen gpu_{64, 64};
};

// An 8 x 8 grid of 20 m static boxes, 40 m apart, all in one 400 m area, all but the first in
// one material: two batches. A view of one box draws a small part of them; a view of all of it
// draws all of it.
TEST_F(SmallView, APartlySeenBatchDrawsOnlyTheSquaresInView) {
    REQUIRE_GL(gpu_);
    eng::Camera* cam = nullptr;
    long boxTriangles = 0;
    gpu_.harness().Build([&](eng::Scene& s) {
        cam = TopDown(s, 20, 20, 15);
        const auto red = Flat(Vec4(1, 0, 0, 1)), green = Flat(Vec4(0, 1, 0, 1));
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 8; ++z) {
                const Vec3 at(20.0f + 40.0f * static_cast<float>(x), 0,
                              20.0f + 40.0f * static_cast<float>(z));
                boxTriangles = static_cast<long>(
                    AddBox(s, at, 20, x == 0 && z == 0 ? red : green, true)->mesh->triangleCount());
            }
    });
    const long all = 64 * boxTriangles;
    auto frame = gpu_.Frame();
    EXPECT_EQ(rendertest::Pixel(frame, 64, 32, 32), Vec3(1, 0, 0)) << "the box below is drawn";
    EXPECT_GT(gpu_.renderer().stats().triangles, 0);
    EXPECT_LE(gpu_.renderer().stats().triangles, all / 8);

    // Over the far corner: that box is drawn, still from a small part of the batch.
    cam->transform()->SetPosition(Vec3(300, 100, 300));
    frame = gpu_.Frame();
    EXPECT_EQ(rendertest::Pixel(frame, 64, 32, 32), Vec3(0, 1, 0));
    EXPECT_LE(gpu_.renderer().stats().triangles, all / 8);

    // The whole grid in view: every box.
    cam->transform()->SetPosition(Vec3(160, 100, 160));
    cam->orthographicSize = 180;
    frame = gpu_.Frame();
    EXPECT_EQ(gpu_.renderer().stats().triangles, all);
}

TEST_F(SmallView, MovingThingsBelowTheSmallestDrawnSizeAreLeftOutButStillSeen) {
    REQUIRE_GL(gpu_);
    eng::Camera* cam = nullptr;
    eng::MeshRenderer* pebble = nullptr;
    eng::MeshRenderer* car = nullptr;
    gpu_.harness().Build([&](eng::Scene& s) {
        // 64 pixels over 64 m: 1 m a pixel.
        cam = TopDown(s, 0, 0, 32);
        pebble = AddBox(s, Vec3(0, 0, 0), 1.5f, Flat(Vec4(1, 0, 0, 1)), false);
        car = AddBox(s, Vec3(20, 0, 0), 5.0f, Flat(Vec4(0, 0, 1, 1)), false);
    });
    auto redPixels = [](const std::vector<uint8_t>& frame) {
        int n = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
            n += frame[i] > 40 && frame[i + 1] < 20 && frame[i + 2] < 20;
        return n;
    };
    EXPECT_GT(redPixels(gpu_.Frame()), 0) << "everything is drawn by default";
    cam->smallestDrawnPixels = 2;
    const auto frame = gpu_.Frame();
    EXPECT_EQ(redPixels(frame), 0) << "a 1.5 m thing spans 1.5 pixels";
    const Vec3 carAt = cam->WorldToScreenPoint(Vec3(20, 0, 0));
    EXPECT_EQ(
        rendertest::Pixel(frame, 64, static_cast<int>(carAt.x), 63 - static_cast<int>(carAt.y)),
        Vec3(0, 0, 1))
        << "a 5 m thing spans 5 pixels";
    EXPECT_TRUE(pebble->isVisible()) << "left out of the drawing, not of what is seen";
    EXPECT_TRUE(car->isVisible());
}

// A map camera drawing into a texture with a main camera beside it: stats().cameras counts the
// cameras that drew this frame.
TEST_F(SmallView, ATextureCameraKeepsItsPictureWhileStillAndRedrawsWhenMovedFar) {
    REQUIRE_GL(gpu_);
    auto target = eng::RenderTexture::Create(32, 32);
    eng::Camera* map = nullptr;
    gpu_.harness().Build([&](eng::Scene& s) {
        map = TopDown(s, 0, 0, 16);  // 1 m a pixel
        map->targetTexture = target;
        map->redrawAfterPixels = 2;
        map->keptFrames = 2;
        eng::GameObject* main = s.CreateObject("Main Camera");
        main->AddComponent<eng::Camera>();
        AddBox(s, Vec3(0, 0, 0), 8, Flat(Vec4(1, 1, 0, 1)), false);
        AddBox(s, Vec3(200, 0, 0), 8, Flat(Vec4(0, 1, 1, 1)), false);
    });
    auto drawn = [&] {
        gpu_.Frame();
        return gpu_.renderer().stats().cameras;
    };
    EXPECT_EQ(drawn(), 2) << "the first frame draws the map";
    EXPECT_EQ(rendertest::Pixel(target->ReadPixels(), 32, 16, 16), Vec3(1, 1, 0));
    map->transform()->SetPosition(Vec3(1, 100, 0));  // one pixel
    EXPECT_EQ(drawn(), 1);
    EXPECT_EQ(drawn(), 1);
    EXPECT_EQ(drawn(), 2) << "kept for two frames, then drawn again";
    EXPECT_EQ(drawn(), 1);
    map->transform()->SetPosition(Vec3(200, 100, 0));
    EXPECT_EQ(drawn(), 2) << "moved far: drawn at once";
    EXPECT_EQ(rendertest::Pixel(target->ReadPixels(), 32, 16, 16), Vec3(0, 1, 1));
    map->transform()->SetEulerAngles(Vec3(90, 30, 0));
    EXPECT_EQ(drawn(), 2) << "turned: its rim moved far";
}

}  // namespace
