/*
 * Checks how an animator plays states, drives transforms and named floats from clips, calls events
 * and takes transitions, and how curves interpolate between keys. The Animator tests build an
 * AnimWorld, add states and clips, then call Play or SetTrigger and step the harness. Play
 * switches the state at once, while poses, events and triggered transitions come out of the steps
 * that follow. Clip events reach EventLog by the names it listens for. The time scale is global,
 * so the tests that change it set it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RigConstraint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using eng::AnimatedChannel;
using eng::AnimationClip;
using eng::Animator;
using eng::Vec3;

namespace {

/// Notes the frame on which each named operation was called, as the stop cameras' receivers do.
class EventLog : public eng::Behaviour {
public:
    struct Call {
        std::string name;
        uint64_t frame;
    };
    std::vector<Call> calls;
    // Runs inside the event call, after the call is recorded, so a test can change the animator in
    // the middle of an update.
    std::function<void(const std::string&)> onCall;
    void Listen(const std::string& name) {
        // The name is captured by value because the exposed operation outlives this function's
        // argument.
        Expose(name, [this, name] {
            calls.push_back({name, eng::Time::frameCount()});
            if (onCall) onCall(name);
        });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.name == name;
        return n;
    }
};

// One second long: turns the left leaf about Y from one angle to the other and slides it in X by
// angle / 180, so 90 degrees goes with 0.5. Y and Z positions are left without keys.
std::shared_ptr<AnimationClip> DoorClip(float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetRotationKeys("Doors/LeftLeaf", {{0, {0, from, 0}}, {1, {0, to, 0}}});
    clip->SetCurve("Doors/LeftLeaf", AnimatedChannel::PositionX,
                   {{{0, from / 180}, {1, to / 180}}});
    return clip;
}

/// An animated object ("Bus") with a door leaf under "Doors", an animator and an event log.
struct AnimWorld {
    test::Harness h;
    eng::GameObject* bus = nullptr;
    eng::Transform* leaf = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;

    AnimWorld() {
        h.engine().AddSystem<eng::AnimationSystem>();
        h.Build([&](eng::Scene& s) {
            bus = s.CreateObject("Bus");
            animator = bus->AddComponent<Animator>();
            log = bus->AddComponent<EventLog>();
            auto* doors = s.CreateObject("Doors", bus->transform());
            leaf = s.CreateObject("LeftLeaf", doors->transform())->transform();
            // Y and Z are non-zero so that a clip wrongly resetting the channels it does not key
            // would show.
            leaf->SetLocalPosition({0, 1.2f, 3});
        });
    }
};

}  // namespace

TEST(Animator, StateNamesHashStablyAndEitherFormPlaysTheState) {
    EXPECT_EQ(Animator::StringToHash("Walk"), Animator::StringToHash(std::string("Walk")));
    EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("walk"));
    EXPECT_NE(Animator::StringToHash("Sit"), Animator::StringToHash("Idle_Generic"));
    AnimWorld w;
    for (const char* s : {"Idle_Generic", "Walk", "Sit"}) w.animator->AddState(s);
    EXPECT_EQ(w.animator->currentStateName(), "Idle_Generic") << "the first state is the start";
    w.animator->Play(Animator::StringToHash("Walk"));
    EXPECT_TRUE(w.animator->IsInState("Walk"));
    w.animator->Play("Sit");
    EXPECT_EQ(w.animator->currentStateHash(), Animator::StringToHash("Sit"));
    // An unknown name leaves the current state as it was.
    w.animator->Play("NoSuchState");
    EXPECT_EQ(w.animator->currentStateName(), "Sit");
}

TEST(Animator, AClipMovesTheDoorLeafToItsKeyedPoseAndBack) {
    AnimWorld w;
    w.animator->AddState("Closed");
    w.animator->AddState("Open_Both_Door", DoorClip(0, 90));
    w.animator->AddState("Close_Both_Door", DoorClip(90, 0));
    w.h.Step();
    EXPECT_NEAR(w.leaf->localEulerAngles().y, 0, 1e-3f);

    w.animator->Play("Open_Both_Door");
    w.h.StepSeconds(0.5);
    // Half of the one-second swing is 45 degrees; a single 1/60 s frame turns the leaf 1.5
    // degrees, so the tolerance allows for one frame more or less.
    EXPECT_NEAR(w.leaf->localEulerAngles().y, 45, 2.0f);
    // Brings the state to 1.5 s, past the last key, where the final pose must hold.
    w.h.StepSeconds(1.0);
    EXPECT_NEAR(w.leaf->localEulerAngles().y, 90, 1e-2f);
    // The X curve ends at 90 / 180 = 0.5.
    EXPECT_NEAR(w.leaf->localPosition().x, 0.5f, 1e-4f);
    // Channels the clip does not key keep their authored values.
    EXPECT_FLOAT_EQ(w.leaf->localPosition().y, 1.2f);
    EXPECT_FLOAT_EQ(w.leaf->localPosition().z, 3);

    w.animator->Play("Close_Both_Door");
    w.h.StepSeconds(1.2);
    EXPECT_NEAR(w.leaf->localEulerAngles().y, 0, 1e-2f);
    EXPECT_NEAR(w.leaf->localPosition().x, 0, 1e-4f);
}

// One row of the timing table: how fast clip time runs, and the frame on which the event must
// arrive.
struct EventTiming {
    float timeScale;
    float speed;
    eng::AnimatorUpdateMode mode;
    uint64_t expectedFrame;  // frames after Play at 1/60 s
};

class AnimatorEvents : public ::testing::TestWithParam<EventTiming> {};

TEST_P(AnimatorEvents, AnEventFiresOnceOnTheFrameThatCrossesItsTime) {
    const EventTiming c = GetParam();
    AnimWorld w;
    w.log->Listen("AfterCameraAnimation");
    auto clip = std::make_shared<AnimationClip>();
    clip->AddEvent(0.51f, "AfterCameraAnimation");
    clip->SetLength(1.0f);
    w.animator->AddState("Idle");
    w.animator->AddState("Departure Animation", clip);
    w.animator->speed = c.speed;
    w.animator->updateMode = c.mode;
    eng::Time::SetTimeScale(c.timeScale);
    // Taken before Play, so the difference from the logged frame counts the steps since then.
    const uint64_t start = eng::Time::frameCount();
    w.animator->Play("Departure Animation");
    // Long enough for the slowest row: at half scale, 4 s still gives 2 s of clip time, twice the
    // clip's length, so a repeated event would be caught.
    w.h.StepSeconds(4);
    // Restored before the ASSERT, which leaves the function on failure and would carry the scale
    // into later tests.
    eng::Time::SetTimeScale(1);
    ASSERT_EQ(w.log->calls.size(), 1u);
    // At normal speed a frame adds 1/60 s and 0.51 x 60 = 30.6, so frame 31. Half scale needs
    // 61.2, so 62; double speed needs 15.3, so 16. Scale 2 with speed 0.5 cancels out to 31, and
    // unscaled time reaches 31 even at scale 0.
    EXPECT_EQ(w.log->calls[0].frame - start, c.expectedFrame);
}

// 0.51 s of clip time is crossed on frame ceil(0.51 / (dt x scale x speed)).
INSTANTIATE_TEST_SUITE_P(
    Timings, AnimatorEvents,
    ::testing::Values(EventTiming{1, 1, eng::AnimatorUpdateMode::Normal, 31},
                      EventTiming{0.5f, 1, eng::AnimatorUpdateMode::Normal, 62},
                      EventTiming{1, 2, eng::AnimatorUpdateMode::Normal, 16},
                      EventTiming{2, 0.5f, eng::AnimatorUpdateMode::Normal, 31},
                      EventTiming{0, 1, eng::AnimatorUpdateMode::UnscaledTime, 31}));

TEST(Animator, NoEventsWhileTheGameIsPausedOrTheAnimatorIsOff) {
    AnimWorld w;
    w.log->Listen("Ping");
    auto clip = std::make_shared<AnimationClip>();
    clip->AddEvent(0.2f, "Ping");
    clip->SetLength(1);
    w.animator->AddState("Shot", clip);
    eng::Time::SetTimeScale(0);
    w.h.StepSeconds(1);
    eng::Time::SetTimeScale(1);
    EXPECT_EQ(w.log->Count("Ping"), 0);
    // With the scale at 0 the second of steps added nothing to the state's time.
    EXPECT_FLOAT_EQ(w.animator->stateTime(), 0);

    w.animator->SetEnabled(false);
    w.h.StepSeconds(1);
    EXPECT_EQ(w.log->Count("Ping"), 0);
    w.animator->SetEnabled(true);
    // The state's time is still 0 here, so 0.3 s is enough to cross the event at 0.2 s.
    w.h.StepSeconds(0.3);
    EXPECT_EQ(w.log->Count("Ping"), 1) << "an enabled animator picks up where it was";
}

TEST(Animator, LoopingClipsFireEveryLapAndEventsAtZeroFireOnEntry) {
    AnimWorld w;
    w.log->Listen("Start");
    w.log->Listen("Half");
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = true;
    clip->AddEvent(0, "Start");
    clip->AddEvent(0.25f, "Half");
    clip->SetLength(0.5f);
    w.animator->AddState("Idle");
    w.animator->AddState("Loop", clip);
    w.animator->Play("Loop");
    // The first step after Play must already deliver the event at time 0.
    w.h.Step();
    EXPECT_EQ(w.log->Count("Start"), 1);
    w.h.StepSeconds(1.3);  // laps start at 0, 0.5, 1.0 (and the one at 1.5 is not reached)
    EXPECT_EQ(w.log->Count("Start"), 3);
    // The half-way event falls at 0.25, 0.75 and 1.25 s, all inside the roughly 1.32 s stepped so
    // far.
    EXPECT_EQ(w.log->Count("Half"), 3);
}

TEST(Animator, AReceiverThatChangesStateCutsTheRestOfTheFrameShort) {
    AnimWorld w;
    w.log->Listen("First");
    w.log->Listen("Second");
    auto clip = std::make_shared<AnimationClip>();
    clip->AddEvent(0.1f, "First");
    // Only 0.01 s after the first event, less than one 1/60 s frame.
    clip->AddEvent(0.11f, "Second");
    w.animator->AddState("Idle");
    w.animator->AddState("Shot", clip);
    // Calls Play from within the event itself, so the state changes while the animator is still
    // working through the clip.
    w.log->onCall = [&](const std::string& name) {
        if (name == "First") w.animator->Play("Idle");
    };
    w.animator->Play("Shot");
    w.h.StepSeconds(0.5);
    EXPECT_EQ(w.log->Count("First"), 1);
    // Half a second was stepped, far beyond 0.11 s, yet the event belongs to a state that was left
    // before it came up.
    EXPECT_EQ(w.log->Count("Second"), 0);
    EXPECT_TRUE(w.animator->IsInState("Idle"));
}

TEST(Animator, TriggersFireTheirTransitionsOnTheNextFrameAndAreConsumed) {
    AnimWorld w;
    for (const char* s : {"Idle_Generic", "Walk", "Sit", "Wave"}) w.animator->AddState(s);
    // An empty source name does not tie the transition to one state; below it is taken from Walk.
    w.animator->AddTransition("", "Sit", "Sit");
    // Can be taken from Idle_Generic alone, which is why the trigger has to wait while the
    // animator is in Sit.
    w.animator->AddTransition("Idle_Generic", "Wave", "Hello");

    w.animator->Play("Walk");
    w.animator->SetTrigger("Sit");
    EXPECT_TRUE(w.animator->IsInState("Walk")) << "triggers act when the animator next runs";
    w.h.Step();
    EXPECT_TRUE(w.animator->IsInState("Sit"));
    EXPECT_FALSE(w.animator->IsTriggerSet("Sit"));

    // A trigger no transition of this state takes stays set until a state can take it.
    w.animator->SetTrigger("Hello");
    // Several frames, to show that the trigger is not dropped after the first one that cannot use
    // it.
    w.h.Step(3);
    EXPECT_TRUE(w.animator->IsInState("Sit"));
    EXPECT_TRUE(w.animator->IsTriggerSet("Hello"));
    w.animator->Play("Idle_Generic");
    w.h.Step();
    EXPECT_TRUE(w.animator->IsInState("Wave"));

    w.animator->Play("Idle_Generic");
    w.animator->SetTrigger("Hello");
    // Cleared before the animator runs, so the next step finds nothing to act on.
    w.animator->ResetTrigger("Hello");
    w.h.Step();
    EXPECT_TRUE(w.animator->IsInState("Idle_Generic"));
}

TEST(Animator, AClipThatEndsMovesOnToItsExitState) {
    AnimWorld w;
    auto clip = DoorClip(0, 90);
    w.animator->AddState("Closed");
    w.animator->AddState("Open", clip);
    w.animator->AddState("Held");
    // With no trigger name the transition waits for the clip of its source state to end.
    w.animator->AddTransition("Open", "Held", "");
    w.animator->Play("Open");
    w.h.StepSeconds(0.9);
    EXPECT_TRUE(w.animator->IsInState("Open"));
    // The clip lasts one second, so 0.9 s of play is 0.9 of its length.
    EXPECT_NEAR(w.animator->normalizedTime(), 0.9f, 0.02f);
    // Reaches 1.1 s in total, just past the end of the clip.
    w.h.StepSeconds(0.2);
    EXPECT_TRUE(w.animator->IsInState("Held"));
    // Held has no clip, so nothing writes to the leaf after the last key's pose.
    EXPECT_NEAR(w.leaf->localEulerAngles().y, 90, 1e-2f) << "the last pose stays";
}

TEST(Animator, ClipsDriveNamedFloatsSuchAsRigWeights) {
    AnimWorld w;
    eng::RigConstraint* head = nullptr;
    w.h.Build([&](eng::Scene& s) {
        // Placed under the animated object because the clip finds its target by a path that starts
        // there.
        head = s.CreateObject("headRig", w.bus->transform())
                   ->AddComponent<eng::RigConstraint>(eng::RigConstraintKind::MultiAim);
    });
    auto clip = std::make_shared<AnimationClip>();
    // The weight falls from 1 to 0 over one second, so it is about 0.5 half way.
    clip->SetFloatCurve("headRig", "weight", {{{0, 1}, {1, 0}}});
    w.animator->AddState("Idle");
    w.animator->AddState("LookAway", clip);
    EXPECT_FLOAT_EQ(head->weight(), 1);
    w.animator->Play("LookAway");
    w.h.StepSeconds(0.5);
    EXPECT_NEAR(head->weight(), 0.5f, 0.02f);
    w.h.StepSeconds(1);
    EXPECT_FLOAT_EQ(head->weight(), 0);
    head->SetWeight(3);
    // Read without a step in between, so the animator has no chance to write the clip's value over
    // it.
    EXPECT_FLOAT_EQ(head->weight(), 1) << "weights are clamped to 0..1";
}

TEST(AnimationCurve, LinearAndSmoothCurvesPassThroughTheirKeys) {
    // Both segments rise by 10 per unit of time though they differ in length, which gives the
    // smooth copy one clear slope to keep at the middle key.
    eng::AnimationCurve linear{{{0, 0}, {1, 10}, {3, 30}}};
    eng::AnimationCurve smooth = linear;
    smooth.smooth = true;
    for (const auto& curve : {linear, smooth}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0) << "held before the first key";
        EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
        EXPECT_FLOAT_EQ(curve.Evaluate(3), 30);
        EXPECT_FLOAT_EQ(curve.Evaluate(5), 30) << "held after the last key";
    }
    // A quarter of the way from 0 to 10 is 2.5; time 2 is half way from 10 to 30, so 20.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2), 20);
    // The smooth one starts slowly, keeps the even pace through the middle key and lands gently.
    EXPECT_LT(smooth.Evaluate(0.1f), linear.Evaluate(0.1f));
    // The rise over the 0.02 around the middle key, divided by 0.02, approximates the slope there,
    // which should be 10 like that of both segments.
    EXPECT_NEAR((smooth.Evaluate(1.01f) - smooth.Evaluate(0.99f)) / 0.02f, 10, 0.2f);
    EXPECT_GT(smooth.Evaluate(2.9f), linear.Evaluate(2.9f)) << "already closer to the end";
}
