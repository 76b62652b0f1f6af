// Frustum culling drives the became-visible / became-invisible messages, by one rule in every
// render mode: each case runs headless (no GL at all) and offscreen (drawing through Mesa).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

using eng::Vec3;
using Mode = eng::RenderSettings::Mode;

// Counts the messages sent to its own object. The totals are never reset, so the tests compare
// running sums: turning away and back reads {1, 0}, {1, 1}, {2, 1}.
class VisibilityLog : public eng::Behaviour {
public:
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

// Counts of both messages, compared as a pair so a failure shows both.
struct Counts {
    int visible;
    int invisible;
    bool operator==(const Counts&) const = default;
};
// gtest prints a failed comparison through this operator; without it a Counts would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{visible " << c.visible << ", invisible " << c.invisible << "}";
}
Counts Of(const VisibilityLog* log) {
    return {log->visible, log->invisible};
}

// Sets only the angles, in degrees, and leaves the position at its default. With zero angles the
// view runs along +z, which is why the boxes to be seen have a positive z.
eng::Camera* AddCamera(eng::Scene& s, const std::string& name, Vec3 euler = Vec3(0)) {
    eng::GameObject* go = s.CreateObject(name);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<eng::Camera>();
}

// A 1 m box at `position` with a behaviour that counts its messages.
VisibilityLog* AddBox(eng::Scene& s, const std::string& name, Vec3 position,
                      bool isStatic = false) {
    eng::GameObject* go = s.CreateObject(name);
    go->transform()->SetPosition(position);
    go->AddComponent<eng::MeshRenderer>(eng::meshes::Box(), eng::Material::Create())
        ->SetStatic(isStatic);
    // The log sits on the same object as the renderer; RendererOf depends on that to get from one
    // to the other.
    return go->AddComponent<VisibilityLog>();
}

eng::MeshRenderer* RendererOf(const VisibilityLog* log) {
    return log->gameObject()->GetComponent<eng::MeshRenderer>();
}

// Headless and offscreen engines; the offscreen case is skipped only where no EGL device exists.
class Visibility : public ::testing::TestWithParam<Mode> {
protected:
    // REQUIRE_GL returns out of SetUp by a skip or a fatal failure, and gtest then leaves the test
    // body out. Headless mode has to bypass it, since having no GL is its normal state.
    void SetUp() override {
        engine_ = std::make_unique<rendertest::Offscreen>(320, 180, GetParam());
        if (GetParam() != Mode::Headless) REQUIRE_GL(*engine_);
    }
    test::Harness& h() { return engine_->harness(); }

private:
    // Built in SetUp, so h() may be called only after that. Each test gets its own engine, but
    // rounds of a loop inside one test share it and must clear up after themselves.
    std::unique_ptr<rendertest::Offscreen> engine_;
};

// Becomes the last part of the test's name, so it must differ between modes and hold only letters,
// digits or underscores.
std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
    return info.param == Mode::Headless ? "Headless" : "Offscreen";
}

TEST_P(Visibility, WhatIsInFrontIsVisibleFromTheFirstFrameAndWhatIsBehindIsNot) {
    VisibilityLog *front = nullptr, *behind = nullptr, *beside = nullptr;
    h().Build([&](eng::Scene& s) {
        AddCamera(s, "Camera");
        front = AddBox(s, "Front", Vec3(0, 0, 10));
        behind = AddBox(s, "Behind", Vec3(0, 0, -10));
        // About 80 degrees off the axis (30 across, 5 ahead). Even with the 60 degrees taken as
        // vertical, a 320 x 180 picture reaches only about 46 to each side.
        beside = AddBox(s, "Beside", Vec3(30, 0, 5));  // well outside a 60 degree view
    });
    h().Step(1);
    EXPECT_EQ(Of(front), (Counts{1, 0}));
    EXPECT_TRUE(RendererOf(front)->isVisible());
    for (const VisibilityLog* unseen : {behind, beside}) {
        EXPECT_EQ(Of(unseen), (Counts{0, 0})) << unseen->gameObject()->name();
        EXPECT_FALSE(RendererOf(unseen)->isVisible()) << unseen->gameObject()->name();
    }
    h().Step(3);
    EXPECT_EQ(Of(front), (Counts{1, 0})) << "staying in view sends nothing more";
}

TEST_P(Visibility, TurningAwayAndBackGivesExactlyOneMessageEachForMovingAndStaticRenderers) {
    for (const bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "dynamic");
        eng::Camera* camera = nullptr;
        VisibilityLog* box = nullptr;
        h().Build([&](eng::Scene& s) {
            camera = AddCamera(s, "Camera");
            box = AddBox(s, "Box", Vec3(0, 0, 10), isStatic);
        });
        h().Step(3);
        EXPECT_EQ(Of(box), (Counts{1, 0}));
        camera->transform()->SetEulerAngles(Vec3(0, 180, 0));
        h().Step(3);
        EXPECT_EQ(Of(box), (Counts{1, 1}));
        EXPECT_FALSE(RendererOf(box)->isVisible());
        camera->transform()->SetEulerAngles(Vec3(0));
        h().Step(3);
        EXPECT_EQ(Of(box), (Counts{2, 1}));
        // Both rounds share one scene, so the objects are destroyed and a frame is stepped before
        // the next. A leftover camera still facing +z would go on seeing the next box after that
        // round's own camera turned away.
        eng::Destroy(camera->gameObject());
        eng::Destroy(box->gameObject());
        h().Step(1);
    }
}

TEST_P(Visibility, AStaticRendererThatIsMovedIsCulledWhereItIsNow) {
    VisibilityLog* box = nullptr;
    h().Build([&](eng::Scene& s) {
        AddCamera(s, "Camera");
        box = AddBox(s, "Box", Vec3(0, 0, 10), true);
    });
    // The box is seen at its first place before it moves, so the test covers bounds that were
    // already in use. The move is a plain SetPosition, with no call to the renderer.
    h().Step(2);
    box->transform()->SetPosition(Vec3(0, 0, -10));
    h().Step(2);
    EXPECT_EQ(Of(box), (Counts{1, 1})) << "its cached bounds followed the move";
}

TEST_P(Visibility, ADynamicMeshThatGrowsIntoViewBecomesVisible) {
    VisibilityLog* box = nullptr;
    h().Build([&](eng::Scene& s) {
        AddCamera(s, "Camera");
        box = AddBox(s, "Box", Vec3(0, 0, -10));
    });
    h().Step(2);
    EXPECT_EQ(Of(box), (Counts{0, 0}));
    // Rebuilt in place, as particles and lines do: same mesh, same transform, new bounds.
    eng::Mesh& mesh = *RendererOf(box)->mesh;
    // Only the vertices shift: 20 m along local z takes the box from around z = -10 to around z =
    // 10, while the transform stays behind the camera. Culling by the transform's position would
    // miss it.
    for (eng::Vertex& v : mesh.vertices) v.position.z += 20;
    // Called after the loop, so that the change is reported once all the vertices are in their new
    // places.
    mesh.MarkChanged();
    h().Step(1);
    EXPECT_EQ(Of(box), (Counts{1, 0}));
}

// An object goes invisible only when no camera sees it any more, however that camera stops.
TEST_P(Visibility, InvisibleMeansInvisibleToEveryCamera) {
    struct Case {
        const char* name;
        void (*stop)(eng::Camera&);
    };
    // With both cameras disabled or deactivated, none is left to cull for, yet the shared box must
    // still get its message. Turning away covers the other route, where the cameras keep running.
    const Case cases[] = {
        {"turned away", [](eng::Camera& c) { c.transform()->SetEulerAngles(Vec3(0, 90, 0)); }},
        {"disabled", [](eng::Camera& c) { c.SetEnabled(false); }},
        {"deactivated", [](eng::Camera& c) { c.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Camera *first = nullptr, *second = nullptr;
        VisibilityLog *shared = nullptr, *onlyFirst = nullptr;
        h().Build([&](eng::Scene& s) {
            first = AddCamera(s, "First");
            // Turned 30 degrees towards +x. Shared lies about 6 degrees right of the first
            // camera's axis and 24 left of this one's; Only First lies about 31 left of the first
            // axis and 61 left of this one, outside its view.
            second = AddCamera(s, "Second", Vec3(0, 30, 0));
            second->depth = 1;
            shared = AddBox(s, "Shared", Vec3(2, 0, 20));
            onlyFirst = AddBox(s, "Only First", Vec3(-6, 0, 10));
        });
        h().Step(2);
        EXPECT_EQ(Of(shared), (Counts{1, 0}));
        EXPECT_EQ(Of(onlyFirst), (Counts{1, 0}));
        c.stop(*first);
        h().Step(2);
        EXPECT_EQ(Of(onlyFirst), (Counts{1, 1})) << "only the first camera saw it";
        EXPECT_EQ(Of(shared), (Counts{1, 0})) << "the second camera still sees it";
        c.stop(*second);
        h().Step(2);
        EXPECT_EQ(Of(shared), (Counts{1, 1}));
        for (eng::GameObject* go : {first->gameObject(), second->gameObject(), shared->gameObject(),
                                    onlyFirst->gameObject()})
            eng::Destroy(go);
        h().Step(1);
    }
}

TEST_P(Visibility, ARenderTextureCameraSeesLikeAnyOther) {
    eng::Camera* minimap = nullptr;
    VisibilityLog* box = nullptr;
    h().Build([&](eng::Scene& s) {
        // The main camera faces away from the box, so the minimap alone can account for the
        // messages.
        AddCamera(s, "Main", Vec3(0, 180, 0));
        minimap = AddCamera(s, "Minimap", Vec3(90, 0, 0));
        minimap->transform()->SetPosition(Vec3(0, 40, 0));
        minimap->projection = eng::Camera::Projection::Orthographic;
        // Half the picture's height: looking straight down with a square target, the view covers
        // about 20 m each way from the middle, and the box at (5, 5) is well inside.
        minimap->orthographicSize = 20;
        minimap->targetTexture = eng::RenderTexture::Create(64, 64);
        box = AddBox(s, "Under the map", Vec3(5, 0, 5));
    });
    h().Step(2);
    EXPECT_EQ(Of(box), (Counts{1, 0}));
    minimap->SetEnabled(false);
    h().Step(2);
    EXPECT_EQ(Of(box), (Counts{1, 1}));
}

TEST_P(Visibility, FarClipAndCullingMaskHideWhatTheyExclude) {
    eng::Camera* camera = nullptr;
    VisibilityLog *far = nullptr, *layered = nullptr;
    h().Build([&](eng::Scene& s) {
        camera = AddCamera(s, "Camera");
        camera->farClipPlane = 30;
        // All layers but number 5. Each box is hidden by one cause only: Far is on a drawn layer
        // but at 50 m, past the 30 m plane, and the other is at 10 m but on the masked layer.
        camera->cullingMask = ~(1u << 5);
        far = AddBox(s, "Far", Vec3(0, 0, 50));
        layered = AddBox(s, "On layer 5", Vec3(0, 0, 10));
        layered->gameObject()->SetLayer(5);
    });
    h().Step(2);
    EXPECT_EQ(Of(far), (Counts{0, 0})) << "beyond the far clip plane";
    EXPECT_EQ(Of(layered), (Counts{0, 0})) << "the mask skips layer 5";
    // The causes swap: the plane now reaches past 50 m, so only the mask, narrowed to layer 5, can
    // still hide Far.
    camera->farClipPlane = 100;
    camera->cullingMask = 1u << 5;
    h().Step(2);
    EXPECT_EQ(Of(far), (Counts{0, 0})) << "the mask now skips the default layer";
    EXPECT_EQ(Of(layered), (Counts{1, 0}));
    camera->cullingMask = ~0u;
    h().Step(2);
    EXPECT_EQ(Of(far), (Counts{1, 0}));
}

// A renderer that is off, or whose object is inactive, is not culled and its behaviours hear
// nothing; a disabled behaviour beside a live renderer hears nothing either.
TEST_P(Visibility, NothingIsSentForRenderersOrBehavioursThatAreOff) {
    struct Case {
        const char* name;
        void (*off)(VisibilityLog&);
        void (*on)(VisibilityLog&);
        // True only where the behaviour alone is off: its renderer is still culled and counted as
        // seen, though no message reaches the log.
        bool rendererVisibleWhileOff;
    };
    const Case cases[] = {
        {"renderer disabled", [](VisibilityLog& l) { RendererOf(&l)->SetEnabled(false); },
         [](VisibilityLog& l) { RendererOf(&l)->SetEnabled(true); }, false},
        {"object inactive", [](VisibilityLog& l) { l.gameObject()->SetActive(false); },
         [](VisibilityLog& l) { l.gameObject()->SetActive(true); }, false},
        {"behaviour disabled", [](VisibilityLog& l) { l.SetEnabled(false); },
         [](VisibilityLog& l) { l.SetEnabled(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisibilityLog* box = nullptr;
        h().Build([&](eng::Scene& s) {
            AddCamera(s, "Camera");
            box = AddBox(s, "Box", Vec3(0, 0, 10));
            // Switched off while the scene is still being built, before the first frame, so no
            // message can have come earlier.
            c.off(*box);
        });
        h().Step(3);
        EXPECT_EQ(Of(box), (Counts{0, 0}));
        EXPECT_EQ(RendererOf(box)->isVisible(), c.rendererVisibleWhileOff);
        // Switched off while seen: forgotten without a message, seen afresh once back on.
        c.on(*box);
        h().Step(2);
        // Taken after the first switch back on, so the check below measures just the second off
        // and on.
        const int before = box->visible;
        c.off(*box);
        h().Step(2);
        EXPECT_EQ(box->invisible, 0);
        c.on(*box);
        h().Step(2);
        // A renderer that was itself off comes into view again and adds one. Where only the
        // behaviour was off, the renderer never left the view, so switching the behaviour on adds
        // nothing.
        EXPECT_EQ(box->visible, before + (c.rendererVisibleWhileOff ? 0 : 1));
        eng::Destroy(box->gameObject());
        // The camera's pointer was not kept, so it is found by name. It has to go before the next
        // round adds another object called "Camera".
        eng::Destroy(eng::FindObject("Camera"));
        h().Step(1);
    }
}

// Runs each TEST_P above once per mode, which holds both modes to the same expected counts.
INSTANTIATE_TEST_SUITE_P(Modes, Visibility, ::testing::Values(Mode::Headless, Mode::Offscreen),
                         ModeName);

TEST(Bounds, AMovedBoxIsTheTightBoxAroundItsMovedCorners) {
    const eng::Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    // About 1.06, so the turned box should span 8.94 to 11.06 in x and -1.06 to 1.06 in z, with y
    // unchanged.
    const float d = 1.5f * std::sqrt(0.5f);  // 45 degrees: half of 2 and half of 1, each at cos 45
    struct Case {
        eng::Mat4 m;
        Vec3 min, max;
    };
    // The product applies from right to left: scale, then turn, then move. Turning before scaling
    // would stretch the box along another direction and give other bounds.
    const eng::Mat4 turned = glm::translate(eng::Mat4(1), Vec3(10, 0, 0)) *
                             glm::mat4_cast(eng::math::Euler(0, 45, 0)) *
                             glm::scale(eng::Mat4(1), Vec3(2, 1, 1));
    for (const Case& c : {Case{eng::Mat4(1), Vec3(-0.5f), Vec3(0.5f)},
                          Case{turned, Vec3(10 - d, -0.5f, -d), Vec3(10 + d, 0.5f, d)}}) {
        const eng::Bounds b = unit.Transformed(c.m);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min[i], c.min[i], 1e-4f);
            EXPECT_NEAR(b.max[i], c.max[i], 1e-4f);
        }
    }
    // Default bounds hold nothing and must stay empty; moving them must not make a box out of
    // them.
    EXPECT_TRUE(eng::Bounds{}.Transformed(turned).empty());
}

// Culling counts the box as visible while nothing is drawn and no pixels come back. The mesh must
// still hold its triangles on the CPU side, two for each of the six faces.
TEST(VisibilityHeadless, CullsWithoutGlAndKeepsTheComponentsData) {
    rendertest::Offscreen headless(320, 180, Mode::Headless);
    EXPECT_FALSE(headless.renderer().hasGL());
    VisibilityLog* box = nullptr;
    headless.harness().Build([&](eng::Scene& s) {
        AddCamera(s, "Camera");
        box = AddBox(s, "Box", Vec3(0, 0, 10));
    });
    headless.harness().Step(1);
    EXPECT_EQ(Of(box), (Counts{1, 0}));
    EXPECT_EQ(headless.renderer().stats().visibleRenderers, 1);
    EXPECT_EQ(headless.renderer().stats().drawCalls, 0);
    EXPECT_TRUE(headless.renderer().ReadPixels().empty());
    EXPECT_EQ(RendererOf(box)->mesh->triangleCount(), 12u);
}

}  // namespace
