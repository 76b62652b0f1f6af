/*
 * Checks how queued input events turn into the state that game code polls. Events arrive through
 * the harness script or directly through the input system, and show up in the static queries after
 * the next step. One-frame facts such as pressed, released and movement deltas have to vanish
 * again on the following frame, while held state lasts until a release.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/Harness.h"

namespace {

using eng::Input;
using eng::KeyCode;

TEST(Input, KeyIsPressedForOneFrameHeldUntilReleasedThenReleasedForOneFrame) {
    test::Harness h;
    // The key goes down in frame 2 and is let go in frame 5, so it counts as held in frames 2, 3
    // and 4, with the release reported in frame 5.
    h.script().HoldBetween(2, 5, KeyCode::J);
    struct Seen {
        bool held, down, up;
        // Lets the two vectors be compared as a whole.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        h.Step();
        seen.push_back({Input::GetKey(KeyCode::J), Input::GetKeyDown(KeyCode::J),
                        Input::GetKeyUp(KeyCode::J)});
    }
    const std::vector<Seen> expected = {
        {false, false, false}, {true, true, false},  {true, false, false},
        {true, false, false},  {false, false, true}, {false, false, false},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(Input::GetKey(KeyCode::L));
}

TEST(Input, ATapWithinOneFrameStillCountsAsPressed) {
    test::Harness h;
    h.script().At(3, [](eng::InputSystem& in) {
        // Both events fall into frame 3, so the key ends that frame up. Looking only at its state
        // between frames would miss the tap, yet both edges have to be reported.
        in.QueueKey(KeyCode::Escape, true);
        in.QueueKey(KeyCode::Escape, false);
    });
    h.Step(3);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(Input, TouchesKeepTheirIdsAndReportPerFrameDeltas) {
    test::Harness h;
    auto& in = h.input();
    in.QueueTouch(7, {100, 100}, true, false);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, eng::TouchPhase::Began);

    // The same id continues the touch: moving from (100,100) to (130,90) gives a delta of
    // (30,-10).
    in.QueueTouch(7, {130, 90}, false, false);
    in.QueueTouch(8, {500, 500}, true, false);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vec2(30, -10));

    // With no new events both touches must stay listed, now without movement.
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, eng::TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vec2(0, 0));

    in.QueueTouch(7, {130, 90}, false, true);
    h.Step();
    // An ended touch stays readable for this one frame. After the next step it is removed and
    // finger 8 moves to index 0, so an index does not identify a finger across frames.
    EXPECT_EQ(Input::GetTouch(0).phase, eng::TouchPhase::Ended);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
}

TEST(Input, MouseButtonsAndMovement) {
    test::Harness h;
    auto& in = h.input();
    // Sets a known starting point, so the next move to (15,18) yields a delta of exactly (5,-2).
    in.QueueMouseMove({10, 20});
    h.Step();
    in.QueueMouseMove({15, 18});
    in.QueueMouseButton(eng::MouseButton::Left, true);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(eng::MouseButton::Left));
    EXPECT_EQ(in.mouseDelta(), eng::Vec2(5, -2));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButton(eng::MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButtonDown(eng::MouseButton::Left));
    EXPECT_EQ(in.mouseDelta(), eng::Vec2(0, 0));
}

}  // namespace
