// The garage's orbit camera under a finger (and the mouse, which counts as the first finger).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/garage/CameraMovementSystem.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

using test::Garage;

// Feeds touches, mouse moves and time to the garage screen and measures the orbit camera's
// response: the yaw of its rotating parent, the length of the camera's local position and the
// opacity of the canvas group. Tests record the yaw first and ask TurnedSince after stepping.
// Input is queued, so a step has to follow before its effect can be checked.
struct Orbit : Garage {
    CameraMovementSystem& cam() { return *screen.camera; }
    float Yaw() { return eng::math::EulerAngles(cam()._camParentRotater.Get()->rotation()).y; }
    float Alpha() { return cam()._canvasGroup.Get()->alpha; }
    float Distance() { return glm::length(cam()._garageCam.Get()->localPosition()); }
    /// Turn from `before` to now, in -180..180.
    float TurnedSince(float before) {
        // Adding 540 before the remainder and taking off 180 after it keeps the sign across the
        // wrap at 360. From 350 to 10, -340 + 540 = 200 gives 20; from 10 to 350, 340 + 540 = 880
        // leaves 160 and gives -20.
        float d = std::fmod(Yaw() - before + 540.0f, 360.0f) - 180.0f;
        return d;
    }
};

TEST(GarageOrbit, IdleSpinsBackwardAtTenDegreesASecond) {
    Orbit g;
    const float yaw = g.Yaw();
    g.h.StepSeconds(1);
    EXPECT_NEAR(g.TurnedSince(yaw), -10.0f, 0.3f);
    EXPECT_NEAR(g.cam().yRot, g.Yaw(), 1e-3f);
    EXPECT_NEAR(g.Alpha(), 1.0f, 1e-3f);
}

TEST(GarageOrbit, HoldingTurnsUnderTheFirstFingerZoomsInAndFadesTheUi) {
    Orbit g;
    const eng::Vec2 at = g.ui.CenterOf("Garage View");
    const float far = g.Distance();
    g.h.input().QueueTouch(0, at, true, false);
    g.h.Step();
    ASSERT_TRUE(g.cam()._checkIFPressing.Get()->IsPressed);
    EXPECT_FALSE(g.cam()._canvasGroup.Get()->interactable);
    const float yaw = g.Yaw();
    // Ten frames of 30 px to the right by the first finger; a second finger sweeps the other way.
    g.h.input().QueueTouch(1, at + eng::Vec2(200, 0), true, false);
    for (int i = 1; i <= 10; ++i) {
        g.h.input().QueueTouch(0, at + eng::Vec2(30.0f * i, 0), false, false);
        g.h.input().QueueTouch(1, at + eng::Vec2(200.0f - 80.0f * i, 0), false, false);
        g.h.Step();
    }
    // The first finger travels 300 px. The second covers 800 px the other way, so counting it
    // would give a clearly different turn.
    const float expected = 10 * 30 * g.cam().swipeRotationSpeed * static_cast<float>(g.h.frameDt());
    EXPECT_NEAR(g.TurnedSince(yaw), expected, 0.5f);
    g.h.StepSeconds(1);
    EXPECT_LT(g.Alpha(), 0.05f);
    EXPECT_LT(g.Distance(), far - 2.0f) << "closer while held";

    g.h.input().QueueTouch(0, at + eng::Vec2(300, 0), false, true);
    g.h.input().QueueTouch(1, at, false, true);
    g.h.Step(2);
    EXPECT_FALSE(g.cam()._checkIFPressing.Get()->IsPressed);
    EXPECT_TRUE(g.cam()._canvasGroup.Get()->interactable);
    const float released = g.Yaw();
    g.h.StepSeconds(1);
    EXPECT_NEAR(g.TurnedSince(released), -10.0f, 0.3f);
    EXPECT_GT(g.Alpha(), 0.95f);
    // The distance gets about five seconds after release to return, where the opacity had one.
    g.h.StepSeconds(4);
    EXPECT_NEAR(g.Distance(), far, 0.2f) << "back out again";
}

TEST(GarageOrbit, MouseDragTurnsTheViewAsTheFirstFinger) {
    Orbit g;
    const eng::Vec2 at = g.ui.CenterOf("Garage View");
    g.h.input().QueueMouseMove(at);
    g.h.Step();
    g.h.input().QueueMouseButton(eng::MouseButton::Left, true);
    g.h.Step();
    const float yaw = g.Yaw();
    for (int i = 1; i <= 6; ++i) {
        g.h.input().QueueMouseMove(at - eng::Vec2(20.0f * i, 0));
        g.h.Step();
    }
    // Six moves of 20 px to the left make -120 px, put through the same formula as a finger's
    // swipe.
    const float expected = -6 * 20 * g.cam().swipeRotationSpeed * static_cast<float>(g.h.frameDt());
    EXPECT_NEAR(g.TurnedSince(yaw), expected, 0.5f);
    g.h.input().QueueMouseButton(eng::MouseButton::Left, false);
    g.h.Step();
    EXPECT_FALSE(g.cam()._checkIFPressing.Get()->IsPressed);
}

}  // namespace
