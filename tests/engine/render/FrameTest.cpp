// The frame itself: read-back orientation, overlays, handedness, render textures, batching,
// render scale and resolution changes.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

using eng::Vec3;
using eng::Vec4;

using rendertest::Flat;

// The clear to solid black keeps the sky out of the picture, so a pixel that no object covers
// reads exactly (0, 0, 0). With zero angles the camera looks along +Z, which is why the scenes
// below put their objects at positive z.
eng::Camera* AddCamera(eng::Scene& s, Vec3 at, Vec3 euler) {
    eng::GameObject* go = s.CreateObject("Camera");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<eng::Camera>();
    cam->clearFlags = eng::Camera::Clear::SolidColor;
    cam->backgroundColor = Vec4(0, 0, 0, 1);
    return cam;
}

// The box is 2 m across, so its near face lies 1 m in front of the given centre. The material is
// passed on as a shared pointer, and several boxes may use the same one.
eng::GameObject* AddBox(eng::Scene& s, Vec3 at, const std::shared_ptr<eng::Material>& m) {
    eng::GameObject* go = s.CreateObject("Box");
    go->transform()->SetPosition(at);
    go->AddComponent<eng::MeshRenderer>(eng::meshes::Box(Vec3(2)), m);
    return go;
}

// Three boxes of different colours sit right, up and lower left, so a picture mirrored in either
// direction puts a wrong colour under at least one probe.
TEST(Frame, PlusXIsOnTheRightAndPlusYAtTheTop) {
    rendertest::Offscreen gpu(320, 180);
    REQUIRE_GL(gpu);
    gpu.harness().Build([](eng::Scene& s) {
        AddCamera(s, Vec3(0), Vec3(0));
        AddBox(s, Vec3(4, 0, 12), Flat(Vec4(1, 0, 0, 1)));    // right
        AddBox(s, Vec3(0, 3, 12), Flat(Vec4(0, 1, 0, 1)));    // up
        AddBox(s, Vec3(-4, -3, 12), Flat(Vec4(0, 0, 1, 1)));  // lower left
    });
    const auto frame = gpu.Frame();
    const eng::Camera* cam = eng::Camera::main();
    // Screen points count y from the bottom, while the read-back starts with the top row, so the
    // row has to be flipped: y 90 of 180 becomes row 89.
    auto at = [&](Vec3 world) {
        const Vec3 p = cam->WorldToScreenPoint(world);
        return rendertest::Pixel(frame, 320, static_cast<int>(p.x),
                                 180 - 1 - static_cast<int>(p.y));
    };
    EXPECT_GT(cam->WorldToScreenPoint(Vec3(4, 0, 12)).x, 160.0f);
    EXPECT_GT(cam->WorldToScreenPoint(Vec3(0, 3, 12)).y, 90.0f);
    EXPECT_EQ(at(Vec3(4, 0, 12)), Vec3(1, 0, 0));
    EXPECT_EQ(at(Vec3(0, 3, 12)), Vec3(0, 1, 0));
    EXPECT_EQ(at(Vec3(-4, -3, 12)), Vec3(0, 0, 1));
    // The upper left was left empty on purpose. A picture turned upside down would show the blue
    // box here.
    EXPECT_EQ(at(Vec3(-4, 3, 12)), Vec3(0, 0, 0));
}

// This is projection arithmetic on the camera alone. No frame is drawn, so the test does without
// the GL check that its neighbours make.
TEST(Frame, ScreenPointToRayInvertsWorldToScreenPoint) {
    rendertest::Offscreen gpu(320, 180);
    eng::Camera* cam = nullptr;
    gpu.harness().Build(
        [&](eng::Scene& s) { cam = AddCamera(s, Vec3(3, 2, -5), Vec3(20, 35, 0)); });
    for (Vec3 world : {Vec3(0, 0, 10), Vec3(8, -1, 4), Vec3(-2, 5, 30)}) {
        const Vec3 screen = cam->WorldToScreenPoint(world);
        // Only x and y go back in. The depth is dropped, so the result is a ray that should pass
        // through the point, not the point itself.
        const eng::ViewRay ray = cam->ScreenPointToRay(eng::Vec2(screen));
        // This takes the spot on the ray nearest to the original point, by projecting the offset
        // onto the direction, which must have unit length for that. If the ray runs through the
        // point, both coincide, wherever along the line the ray's origin lies.
        const Vec3 back = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
        EXPECT_LT(glm::distance(back, world), 1e-3f);
    }
}

// The scene has no objects, so each camera shows up only through its clear colour. That makes the
// clear itself the thing under test: it has to stay inside the camera's rect and follow the depth
// order.
TEST(Frame, CamerasDrawInAscendingDepthWithinTheirRects) {
    rendertest::Offscreen gpu(64, 32);
    REQUIRE_GL(gpu);
    eng::Camera *full = nullptr, *right = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        full = AddCamera(s, Vec3(0), Vec3(0));
        full->backgroundColor = Vec4(1, 0, 0, 1);
        right = AddCamera(s, Vec3(0), Vec3(0));
        right->backgroundColor = Vec4(0, 0, 1, 1);
        // The rect is given in fractions of the frame. This one covers the right half, columns 32
        // to 63 of 64, so column 10 lies outside it and column 54 inside.
        right->rect = Vec4(0.5f, 0, 0.5f, 1);
    });
    struct Case {
        float fullDepth, rightDepth;
        Vec3 left, rightSide;
    };
    // With depths 0 and 1 the blue half is painted over the red frame, and the left half must stay
    // red. With 1 and 0 the red camera draws last over its full rect and hides the blue.
    for (const Case& c :
         {Case{0, 1, Vec3(1, 0, 0), Vec3(0, 0, 1)}, Case{1, 0, Vec3(1, 0, 0), Vec3(1, 0, 0)}}) {
        full->depth = c.fullDepth;
        right->depth = c.rightDepth;
        const auto frame = gpu.Frame();
        EXPECT_EQ(rendertest::Pixel(frame, 64, 10, 16), c.left)
            << "depths " << c.fullDepth << "," << c.rightDepth;
        EXPECT_EQ(rendertest::Pixel(frame, 64, 54, 16), c.rightSide)
            << "depths " << c.fullDepth << "," << c.rightDepth;
    }
    right->SetEnabled(false);
    EXPECT_EQ(rendertest::Pixel(gpu.Frame(), 64, 54, 16), Vec3(1, 0, 0))
        << "a disabled camera draws nothing";
}

TEST(Frame, OverlaysDrawInOrderOverTheCamerasWithTheDocumentedState) {
    rendertest::Offscreen gpu(64, 32);
    REQUIRE_GL(gpu);
    gpu.harness().Build([](eng::Scene& s) { AddCamera(s, Vec3(0), Vec3(0)); });
    // The overlays write into this vector through a reference on each frame, so it has to stay
    // alive for as long as frames are drawn with them.
    std::vector<int> order;
    // A clear ignores the viewport but obeys the scissor box, which makes it a way to paint a
    // rectangle without any shader. The scissor test is switched off again so that whatever draws
    // next is not cut to this rectangle.
    auto fill = [](int x, int y, int w, int h, float r, float g, float b) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    eng::Renderer& r = gpu.renderer();
    r.AddOverlay(10, [&](int w, int h) {
        order.push_back(10);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 32);
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 64);
        EXPECT_EQ(viewport[3], 32);
        fill(0, 0, 8, 8, 0, 1, 0);  // bottom left in GL terms, green (drawn over below)
    });
    // This one is added second but has the lower order, so it must run first. It paints the same
    // corner as the green overlay, and the green found there later proves which of them drew on
    // top.
    const int red = r.AddOverlay(-5, [&](int, int) {
        order.push_back(-5);
        fill(0, 0, 8, 8, 1, 0, 0);
    });
    // Its order equals that of the first overlay, so the two must run in the order they were
    // added. It records 11 instead of 10 just to tell them apart.
    r.AddOverlay(10, [&](int, int) {
        order.push_back(11);
        fill(56, 24, 8, 8, 0, 0, 1);  // top right, blue
    });
    const auto frame = gpu.Frame();
    EXPECT_EQ(order, (std::vector<int>{-5, 10, 11}));
    // Read-back is top row first: GL's bottom-left corner is the last row.
    EXPECT_EQ(rendertest::Pixel(frame, 64, 2, 30), Vec3(0, 1, 0));
    EXPECT_EQ(rendertest::Pixel(frame, 64, 60, 1), Vec3(0, 0, 1));
    EXPECT_EQ(rendertest::Pixel(frame, 64, 30, 16), Vec3(0, 0, 0));
    // Removal goes by the number that AddOverlay returned. The list is emptied first so that it
    // holds the calls of the next frame alone.
    r.RemoveOverlay(red);
    order.clear();
    gpu.Frame();
    EXPECT_EQ(order, (std::vector<int>{10, 11}));
}

TEST(Frame, ScreenshotIsAPngOfTheLastFrame) {
    rendertest::Offscreen gpu(48, 24);
    REQUIRE_GL(gpu);
    gpu.harness().Build([](eng::Scene& s) {
        AddCamera(s, Vec3(0), Vec3(0))->backgroundColor = Vec4(1, 0.5f, 0, 1);
    });
    // A path that cannot be written must be reported through the return value.
    EXPECT_FALSE(gpu.renderer().SaveScreenshot("/nonexistent-dir/x.png"));
    gpu.Frame();
    const std::string path =
        (std::filesystem::temp_directory_path() / "citybus-render-shot.png").string();
    ASSERT_TRUE(gpu.renderer().SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, so the first three bytes are
    // red, green and blue of the first pixel. The file's own channel count goes to n.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(data[0], 255);
    // Half of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of one step.
    EXPECT_NEAR(data[1], 128, 1);
    EXPECT_EQ(data[2], 0);
    stbi_image_free(data);
    std::remove(path.c_str());
}

// A camera looking straight down draws into a 32 by 32 texture while a second one draws the frame
// itself. One call to Frame has to serve both, after which the texture can be read on its own.
TEST(Frame, MinimapCameraRendersIntoItsTextureFirst) {
    rendertest::Offscreen gpu(64, 64);
    REQUIRE_GL(gpu);
    auto target = eng::RenderTexture::Create(32, 32);
    gpu.harness().Build([&](eng::Scene& s) {
        eng::Camera* top = AddCamera(s, Vec3(0, 20, 0), Vec3(90, 0, 0));
        top->projection = eng::Camera::Projection::Orthographic;
        // Taken as half the height of the view, 4 gives 8 m over 32 pixels, or 4 pixels a metre.
        // The 4 m plane then fills pixels 8 to 23 each way: (16, 16) hits it and (1, 1) misses.
        top->orthographicSize = 4;
        top->targetTexture = target;
        top->depth = 5;  // still before the frame camera: texture cameras go first
        AddCamera(s, Vec3(0, 0, -50), Vec3(0));
        eng::GameObject* ground = s.CreateObject("Ground");
        ground->AddComponent<eng::MeshRenderer>(eng::meshes::Plane(eng::Vec2(4)),
                                                Flat(Vec4(1, 1, 0, 1)));
    });
    const auto frame = gpu.Frame();
    const auto map = target->ReadPixels();
    ASSERT_EQ(map.size(), 32u * 32u * 4u);
    EXPECT_EQ(rendertest::Pixel(map, 32, 16, 16), Vec3(1, 1, 0));  // the plane, seen from above
    EXPECT_EQ(rendertest::Pixel(map, 32, 1, 1), Vec3(0, 0, 0));    // outside it
    EXPECT_NE(target->colorGlId(), 0u);
    // The count includes the camera that draws into the texture, not just the one that draws the
    // frame.
    EXPECT_EQ(gpu.renderer().stats().cameras, 2);
}

// The same six buildings are drawn twice, first one by one and then merged, and the two pictures
// are compared byte by byte. Afterwards one building moves while still marked static, to show that
// a merged batch does not go stale.
TEST(Frame, StaticBatchesLookLikeTheRenderersTheyMerge) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    std::vector<eng::MeshRenderer*> parts;
    gpu.harness().Build([&](eng::Scene& s) {
        AddCamera(s, Vec3(0, 20, -40), Vec3(25, 0, 0));
        eng::GameObject* sun = s.CreateObject("Sun");
        sun->AddComponent<eng::Light>()->type = eng::Light::Type::Directional;
        sun->transform()->SetEulerAngles(Vec3(50, 30, 0));
        for (int i = 0; i < 6; ++i) {
            eng::models::BuildingDesc d;
            d.height = 8.0f + 4.0f * static_cast<float>(i);
            eng::GameObject* b = s.Instantiate(eng::models::Building(d));
            b->transform()->SetPosition(Vec3(-30.0f + 13.0f * static_cast<float>(i), 0, 10));
            // A building consists of several renderers on child objects. They are gathered here so
            // that the static flag can be set on every one of them and their number compared with
            // the draw calls.
            for (auto* r : b->GetComponentsInChildren<eng::MeshRenderer>()) parts.push_back(r);
        }
    });
    auto render = [&](bool isStatic) {
        for (auto* r : parts) r->SetStatic(isStatic);
        return gpu.Frame();
    };
    const auto separate = render(false);
    const auto batched = render(true);
    // The statistics describe the latest frame, so this must be read after the merged one and
    // before the next call to Frame.
    EXPECT_LT(gpu.renderer().stats().drawCalls, static_cast<int>(parts.size()));
    // The frame has 160 x 90 x 4 = 57600 bytes. A byte counts as differing when it is more than 2
    // steps off, and up to 4 such bytes are allowed, which leaves room for rounding but not for a
    // lost or shifted part.
    long differing = 0;
    for (size_t i = 0; i < separate.size(); ++i)
        differing += std::abs(separate[i] - batched[i]) > 2;
    EXPECT_LE(differing, 4) << "batching changed the picture";
    // A static building that moves is drawn where it is now.
    parts.front()->gameObject()->transform()->parent()->SetPosition(Vec3(-30, 0, 400));
    // The move took place without touching the static flag, so the renderer has to notice the new
    // position itself. Going from z 10 to z 400 changes far more than the 100 bytes asked for.
    const auto moved = gpu.Frame();
    long changed = 0;
    for (size_t i = 0; i < moved.size(); ++i) changed += std::abs(moved[i] - batched[i]) > 2;
    EXPECT_GT(changed, 100);
}

// Small moving things that share a material (a crowd's limbs, traffic cars) are merged into one
// draw per material each frame; the picture is the one their separate draws give, and a moved
// one is drawn where it is now.
TEST(Frame, MovingThingsSharingAMaterialDrawOncePerMaterialAndLookTheSame) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    std::vector<eng::MeshRenderer*> boxes;
    const Vec4 colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.3f, 0.4f, 0.9f, 1}};
    std::vector<std::shared_ptr<eng::Material>> shared;
    for (Vec4 c : colours) {
        shared.push_back(eng::Material::Create(eng::ShaderKind::Lit));
        shared.back()->color = c;
    }
    gpu.harness().Build([&](eng::Scene& s) {
        AddCamera(s, Vec3(0, 6, -14), Vec3(20, 0, 0));
        eng::GameObject* sun = s.CreateObject("Sun");
        sun->AddComponent<eng::Light>()->type = eng::Light::Type::Directional;
        sun->transform()->SetEulerAngles(Vec3(50, 30, 0));
        // Twelve boxes take the three materials in turn, four boxes each. Their angles and heights
        // all differ, so a merge that mixed up the transforms would show in the picture.
        for (int i = 0; i < 12; ++i) {
            eng::GameObject* go = s.CreateObject("Part");
            go->transform()->SetPosition(
                Vec3(-7.5f + 1.4f * static_cast<float>(i), 0.5f * static_cast<float>(i % 3), 4));
            go->transform()->SetEulerAngles(Vec3(10.0f * static_cast<float>(i), 25, 0));
            go->transform()->SetLocalScale(Vec3(0.8f, 1.0f + 0.1f * static_cast<float>(i), 0.8f));
            boxes.push_back(go->AddComponent<eng::MeshRenderer>(
                eng::meshes::Box(Vec3(1)), shared[static_cast<size_t>(i % 3)]));
        }
    });
    const auto merged = gpu.Frame();
    // Twelve boxes, three materials, three draws.
    EXPECT_EQ(gpu.renderer().stats().drawCalls, 3);
    for (size_t i = 0; i < boxes.size(); ++i) {  // a material of its own each: one draw each
        // The new materials have the same colours as the shared ones, so the picture must not
        // change, yet the draw count rises to 12: merging goes by the material object, not by
        // equal values.
        auto own = eng::Material::Create(eng::ShaderKind::Lit);
        own->color = colours[i % 3];
        boxes[i]->material = own;
    }
    const auto separate = gpu.Frame();
    EXPECT_EQ(gpu.renderer().stats().drawCalls, 12);
    long differing = 0;
    for (size_t i = 0; i < separate.size(); ++i) differing += std::abs(separate[i] - merged[i]) > 2;
    EXPECT_LE(differing, 4) << "merging changed the picture";

    // The shared materials return before the move, so that the moved box is again drawn as part of
    // a merged group.
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->material = shared[i % 3];
    eng::Transform* last = boxes.back()->gameObject()->transform();
    last->SetPosition(Vec3(0, 3.5f, 4));
    const auto moved = gpu.Frame();
    const Vec3 p = eng::Camera::main()->WorldToScreenPoint(Vec3(0, 3.5f, 4));
    const Vec3 there =
        rendertest::Pixel(moved, 160, static_cast<int>(p.x), 90 - 1 - static_cast<int>(p.y));
    // The last box has index 11, and 11 % 3 = 2 gives it the blue colour. Black background would
    // show no difference between blue and red, so the margin proves that the box is there.
    EXPECT_GT(there.z, there.x + 0.2f) << "the moved box is not drawn where it went";
}

// The renderer runs on OpenGL ES 3.0 (what a phone offers) as on desktop GL: the same scene,
// lit by the sun and a point light, with sky, see-through glass and smoothing, gives the same
// picture on both contexts.
TEST(Frame, TheEsContextDrawsWhatTheDesktopContextDraws) {
    // Each call builds its own context and scene, and both are gone when it returns, so the two
    // runs share no renderer. An empty vector means that no GL was available, and in that case the
    // flag keeps its earlier value.
    auto render = [](eng::RenderSettings::Api api, bool& es) {
        rendertest::Offscreen gpu(160, 90, eng::RenderSettings::Mode::Offscreen, api);
        if (!gpu.renderer().hasGL()) return std::vector<uint8_t>{};
        es = gpu.renderer().isGlEs();
        gpu.harness().Build([](eng::Scene& s) {
            AddCamera(s, Vec3(0, 3, -10), Vec3(10, 0, 0))->clearFlags = eng::Camera::Clear::Sky;
            eng::GameObject* sun = s.CreateObject("Sun");
            sun->AddComponent<eng::Light>()->type = eng::Light::Type::Directional;
            sun->transform()->SetEulerAngles(Vec3(50, 30, 0));
            eng::GameObject* lamp = s.CreateObject("Lamp");
            lamp->transform()->SetPosition(Vec3(1, 2, 2));
            auto* light = lamp->AddComponent<eng::Light>();
            light->type = eng::Light::Type::Point;
            light->range = 8;
            light->intensity = 2;
            auto lit = eng::Material::Create(eng::ShaderKind::Lit);
            lit->color = Vec4(0.8f, 0.6f, 0.3f, 1);
            AddBox(s, Vec3(-1.5f, 0, 4), lit);
            AddBox(s, Vec3(1.5f, 0, 5), lit);
            // The half-transparent box spans x -1 to 1 in front of the two lit ones, which leave a
            // gap from -0.5 to 0.5, so the blending is tested over lit surfaces as well as over
            // what shows between them.
            auto glass = eng::Material::Create(eng::ShaderKind::Unlit);
            glass->color = Vec4(0.3f, 0.6f, 0.9f, 0.5f);
            glass->transparent = true;
            AddBox(s, Vec3(0, 0.5f, 1), glass);
        });
        return gpu.Frame();
    };
    // Both flags start with the wrong answer, so an expectation below fails if the renderer did
    // not set them.
    bool desktopIsEs = true, esIsEs = false;
    const auto desktop = render(eng::RenderSettings::Api::Desktop, desktopIsEs);
    // Only a machine without a device may skip the test. If a device exists and the desktop
    // picture is still empty, the assertion below reports a failure.
    if (desktop.empty() && !eng::GlContext::OffscreenDeviceExists())
        GTEST_SKIP() << "no EGL device on this machine";
    const auto es = render(eng::RenderSettings::Api::Es, esIsEs);
    ASSERT_FALSE(desktop.empty());
    ASSERT_FALSE(es.empty()) << "no OpenGL ES 3.0 context, or the renderer failed on it";
    EXPECT_FALSE(desktopIsEs);
    EXPECT_TRUE(esIsEs);
    ASSERT_EQ(es.size(), desktop.size());
    long differing = 0;
    for (size_t i = 0; i < es.size(); ++i) differing += std::abs(es[i] - desktop[i]) > 3;
    EXPECT_LE(differing, 40) << "the ES picture is not the desktop one";
    // Two black pictures would also agree with each other, so the frame must contain some light.
    EXPECT_GT(rendertest::MeanLuminance(es, 160, 0, 90), 0.08) << "the ES frame is empty";
}

// Lights out of view are left out of the view's light list, but only those whose reach lies
// wholly outside it: a lamp behind the camera still lights what is in front of it.
TEST(Frame, ALightBehindTheCameraStillLightsWhatItReaches) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::Environment& env = eng::Environment::Get();
    env.ambientSource = eng::Environment::AmbientSource::Flat;
    // Weak, even ambient light keeps the baseline low and steady, so the difference measured below
    // comes from the lamp.
    env.ambientColor = Vec3(0.05f);
    eng::Light* light = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        AddCamera(s, Vec3(0), Vec3(0));
        auto lit = eng::Material::Create(eng::ShaderKind::Lit);
        eng::GameObject* wall = s.CreateObject("Wall");
        wall->transform()->SetPosition(Vec3(0, 0, 4));
        wall->AddComponent<eng::MeshRenderer>(eng::meshes::Box(Vec3(8, 8, 0.2f)), lit);
        eng::GameObject* lamp = s.CreateObject("Lamp");
        // From z -2 to the wall's near face at z 3.9 is 5.9 m, well within the range of 12,
        // although the lamp itself is out of view.
        lamp->transform()->SetPosition(Vec3(0, 0, -2));  // behind the camera, out of view
        light = lamp->AddComponent<eng::Light>();
        light->type = eng::Light::Type::Point;
        light->range = 12;
        light->intensity = 2;
    });
    const double lit = rendertest::MeanLuminance(gpu.Frame(), 160, 0, 90);
    // Setting the intensity to 0 gives the baseline from the very same scene, and it must take
    // effect with the next frame.
    light->intensity = 0;
    const double dark = rendertest::MeanLuminance(gpu.Frame(), 160, 0, 90);
    EXPECT_GT(lit, dark + 0.1);
}

// Each object is drawn with the lights that reach it: two lamps, each beside one of two walls
// and out of reach of the other, colour their own wall and leave the other as it was unlit.
TEST(Frame, EachLampLightsTheWallItReachesAndNoOther) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::Environment& env = eng::Environment::Get();
    env.ambientSource = eng::Environment::AmbientSource::Flat;
    env.ambientColor = Vec3(0.1f);
    env.fog = false;
    eng::Light* lamps[2] = {};
    const Vec3 colours[2] = {Vec3(1, 0, 0), Vec3(0, 0, 1)};
    gpu.harness().Build([&](eng::Scene& s) {
        AddCamera(s, Vec3(0, 0, -12), Vec3(0));
        auto lit = eng::Material::Create(eng::ShaderKind::Lit);
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -5.0f : 5.0f;
            eng::GameObject* wall = s.CreateObject("Wall");
            wall->transform()->SetPosition(Vec3(side, 0, 4));
            wall->AddComponent<eng::MeshRenderer>(eng::meshes::Box(Vec3(4, 6, 0.2f)), lit);
            eng::GameObject* lamp = s.CreateObject("Lamp");
            // The lamp is 2.9 m from its own wall. The other wall begins 8 m to the side, about
            // 8.5 m away in all, which is beyond the range of 5.
            lamp->transform()->SetPosition(Vec3(side, 0, 1));
            lamps[i] = lamp->AddComponent<eng::Light>();
            lamps[i]->type = eng::Light::Type::Point;
            lamps[i]->color = colours[i];
            lamps[i]->range = 5;
            lamps[i]->intensity = 3;
        }
    });
    const eng::Camera* cam = eng::Camera::main();
    auto wallColour = [&](const std::vector<uint8_t>& frame, int wall) {
        // The walls are 0.2 m thick around z 4, so 3.9 is the face turned towards the camera and
        // the lamps.
        const Vec3 p = cam->WorldToScreenPoint(Vec3(wall == 0 ? -5.0f : 5.0f, 0, 3.9f));
        return rendertest::Pixel(frame, 160, static_cast<int>(p.x), 90 - 1 - static_cast<int>(p.y));
    };
    struct Case {
        bool on[2];
    };
    // All four combinations are drawn, and both intensities are set anew in each, so nothing
    // carries over from the case before.
    for (const Case c :
         {Case{{false, false}}, Case{{true, false}}, Case{{false, true}}, Case{{true, true}}}) {
        for (int i = 0; i < 2; ++i) lamps[i]->intensity = c.on[i] ? 3.0f : 0.0f;
        const auto frame = gpu.Frame();
        for (int wall = 0; wall < 2; ++wall) {
            const Vec3 got = wallColour(frame, wall);
            // Wall 0 has the red lamp and wall 1 the blue one. Neither lamp gives any green, so
            // green shows the ambient level and serves as the baseline for both checks.
            const float own = wall == 0 ? got.x : got.z, other = wall == 0 ? got.z : got.x;
            // Comparing the outcome with the flag tests both directions: a lit wall must stand
            // out, and an unlit one must not.
            EXPECT_EQ(own > got.y + 0.2f, c.on[wall])
                << "wall " << wall << " lamps " << c.on[0] << c.on[1] << ": its lamp's light";
            EXPECT_NEAR(other, got.y, 0.02f) << "wall " << wall << ": the other lamp's light";
        }
    }
}

// The top quality smooths edges and leaves everything else as it was: a tilted white board on
// black gets in-between shades along its edges only.
TEST(Frame, TopQualitySmoothsEdgesAndKeepsFlatAreas) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::Environment::Get().fog = false;
    gpu.harness().Build([](eng::Scene& s) {
        AddCamera(s, Vec3(0), Vec3(0));
        AddBox(s, Vec3(0, 0, 8), Flat(Vec4(1, 1, 1, 1)))
            ->transform()
            ->SetEulerAngles(Vec3(0, 0, 23));
    });
    // The picture is black, white or grey, so one byte in four, the red one, is enough. Values
    // from 13 to 242 count as in-between, which ignores small deviations at both ends.
    auto inBetween = [](const std::vector<uint8_t>& f) {
        long n = 0;
        for (size_t i = 0; i < f.size(); i += 4) n += f[i] > 12 && f[i] < 243;
        return n;
    };
    // Level 1 draws without smoothing and is the reference for level 2. The scene stays the same
    // between the two frames.
    eng::Screen::SetQualityLevel(1);
    const auto sharp = gpu.Frame();
    eng::Screen::SetQualityLevel(2);
    const auto smoothed = gpu.Frame();
    EXPECT_EQ(inBetween(sharp), 0) << "without smoothing an unlit board is white or black";
    EXPECT_GT(inBetween(smoothed), 40) << "the board's edges are not smoothed";
    // Far from the edges: the board's middle and the background's corners are untouched.
    for (const auto& [x, y] : {std::pair{80, 45}, std::pair{2, 2}, std::pair{157, 87}})
        EXPECT_EQ(rendertest::Pixel(smoothed, 160, x, y), rendertest::Pixel(sharp, 160, x, y));
}

// Fog blends in from where it begins: a thing wholly nearer keeps its colour, one beyond takes
// on the fog's, and a camera drawing without fog shows the far one's own colour.
TEST(Frame, FogTintsWhatLiesBeyondItsStartAndACameraCanDrawWithoutIt) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::Environment& env = eng::Environment::Get();
    env.fog = true;
    // The near box lies well before the start at 40, and the far one between start and end, so it
    // is tinted without necessarily vanishing into the fog.
    env.fogStart = 40;
    env.fogEnd = 100;
    eng::Camera* cam = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        cam = AddCamera(s, Vec3(0), Vec3(0));
        AddBox(s, Vec3(-2, 0, 10), Flat(Vec4(1, 0, 0, 1)));  // 9 m away: left of the middle
        // The scale makes up for the distance, so that the box still covers the middle of the
        // picture. The near box ends at x -1 and does not hide it.
        AddBox(s, Vec3(0, 0, 80), Flat(Vec4(1, 0, 0, 1)))    // 79 m away: in the middle
            ->transform()
            ->SetLocalScale(Vec3(6));
    });
    eng::Screen::SetQualityLevel(1);
    const Vec3 fog = env.EffectiveFogColor();
    const auto frame = gpu.Frame();
    const eng::Camera* main = eng::Camera::main();
    auto at = [&](const std::vector<uint8_t>& f, Vec3 world) {
        const Vec3 p = main->WorldToScreenPoint(world);
        return rendertest::Pixel(f, 160, static_cast<int>(p.x), 89 - static_cast<int>(p.y));
    };
    EXPECT_EQ(at(frame, Vec3(-2, 0, 9)), Vec3(1, 0, 0)) << "nearer than the fog: untouched";
    // The probed point lies inside the box, but with x and y at 0 it projects to the middle of the
    // picture at whatever depth, and the near face is what shows there.
    const Vec3 far = at(frame, Vec3(0, 0, 77));
    EXPECT_LT(far.x, 0.95f) << "beyond the fog's start the colour fades";
    // The box is pure red, so green at this pixel can only have come from the fog.
    EXPECT_GT(far.y, 0.2f);
    EXPECT_LT(glm::distance(far, fog), glm::distance(Vec3(1, 0, 0), fog));
    // The environment's fog stays on. The camera has a switch of its own, and turning it off must
    // bring back the exact colour.
    cam->fog = false;
    EXPECT_EQ(at(gpu.Frame(), Vec3(0, 0, 77)), Vec3(1, 0, 0)) << "this camera draws no fog";
}

// With ambient light at zero, no lamps and no fog, whatever is bright must give off its own light.
// The same building is drawn by day and by night, so the switch has to reach buildings that
// already exist.
TEST(Frame, NightWindowsGlowWhereNothingLightsTheWalls) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::Environment& env = eng::Environment::Get();
    env.ambientSource = eng::Environment::AmbientSource::Flat;
    env.ambientColor = Vec3(0);
    env.fog = false;
    gpu.harness().Build([](eng::Scene& s) {
        AddCamera(s, Vec3(0, 6, -14), Vec3(0));  // no sun, no lamps: only glow is visible
        eng::models::BuildingDesc d;
        d.footprint = {{-12, 0}, {12, 0}, {12, 10}, {-12, 10}};
        s.Instantiate(eng::models::Building(d));
    });
    // The switch is global and would outlast this test. The destructor turns it off on every way
    // out of the function, so later tests start with day windows.
    struct Restore {
        ~Restore() { eng::models::SetNightWindows(false); }
    } restore;
    // It looks at the red byte of each pixel. The type is spelled out for max because an int and a
    // byte would not agree on one.
    auto brightest = [](const std::vector<uint8_t>& f) {
        int best = 0;
        for (size_t i = 0; i < f.size(); i += 4) best = std::max<int>(best, f[i]);
        return best;
    };
    EXPECT_LT(brightest(gpu.Frame()), 8) << "day glass does not glow";
    eng::models::SetNightWindows(true);
    const auto night = gpu.Frame();
    EXPECT_GT(brightest(night), 150);
    long dark = 0;
    for (size_t i = 0; i < night.size(); i += 4) dark += night[i] < 20;
    // Dividing by 4 turns bytes into pixels: 14400 of them, of which more than a third, 4800, must
    // stay dark. Glow spread over the whole front would fail here.
    EXPECT_GT(dark, static_cast<long>(night.size() / 4 / 3)) << "walls and unlit windows stay dark";
}

TEST(Frame, LowerQualityDropsSmallStaticThingsFartherAway) {
    rendertest::Offscreen gpu(160, 90);
    REQUIRE_GL(gpu);
    eng::Environment::Get().fog = false;
    eng::MeshRenderer* sign = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        eng::Camera* cam = AddCamera(s, Vec3(0, 3, 0), Vec3(0));
        // The far plane is pushed out so that it cannot be what removes the sign. That leaves the
        // quality level as the cause.
        cam->farClipPlane = 1000;
        // A big white sign 150 m ahead, batched as a small static thing (under 10 m).
        eng::GameObject* go = s.CreateObject("Sign");
        go->transform()->SetPosition(Vec3(0, 3, 150));
        sign =
            go->AddComponent<eng::MeshRenderer>(eng::meshes::Box(Vec3(9)), Flat(Vec4(1, 1, 1, 1)));
        sign->SetStatic(true);
    });
    struct Case {
        int quality;
        bool drawn;
    };
    // The sign is marked static once, and the level then changes between frames, so the distance
    // limit has to follow the current level. At 150 m the sign survives levels 2 and 1 and is
    // dropped at 0.
    for (const Case c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
        eng::Screen::SetQualityLevel(c.quality);
        const auto frame = gpu.Frame();
        EXPECT_EQ(rendertest::Pixel(frame, 160, 80, 45) == Vec3(1, 1, 1), c.drawn)
            << "quality " << c.quality;
        EXPECT_TRUE(sign->isVisible()) << "culling for messages ignores the detail distance";
    }
}

TEST(Frame, RenderScaleKeepsTheFrameSizeAndResolutionChangesResizeIt) {
    rendertest::Offscreen gpu(200, 100);
    REQUIRE_GL(gpu);
    gpu.harness().Build([](eng::Scene& s) {
        AddCamera(s, Vec3(0), Vec3(0));
        AddBox(s, Vec3(0, 0, 8), Flat(Vec4(1, 1, 1, 1)));
    });
    // The scale affects how finely the scene is drawn, not the size of what is read back: still
    // 200 x 100 pixels at 4 bytes, 80000 in all, with the box in the middle.
    eng::Screen::SetRenderScale(0.5f);
    auto frame = gpu.Frame();
    EXPECT_EQ(frame.size(), 200u * 100u * 4u);
    EXPECT_EQ(rendertest::Pixel(frame, 200, 100, 50), Vec3(1, 1, 1));
    // The scale goes back to 1 first, so that the resolution change is tested by itself.
    eng::Screen::SetRenderScale(1.0f);
    eng::Screen::SetResolution(120, 60, false);
    // The screen reports its new width at once. The renderer's own width is checked after the next
    // frame has been drawn at the new size.
    EXPECT_EQ(eng::Screen::width(), 120);
    frame = gpu.Frame();
    EXPECT_EQ(gpu.renderer().width(), 120);
    EXPECT_EQ(frame.size(), 120u * 60u * 4u);
    EXPECT_EQ(rendertest::Pixel(frame, 120, 60, 30), Vec3(1, 1, 1));
}

}  // namespace
