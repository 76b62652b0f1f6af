/*
 * Drives coroutine sequences and delayed calls on a behaviour by stepping a harness in frames of
 * known length, then compares tick counts with the frames on which each wait should have ended.
 * Four cases start the endless Waiter loops through Fixture; the others declare a small behaviour
 * of their own. A sequence runs inside StartRoutine up to its first wait, and from then on it
 * moves only when the harness steps, so the order of start, step and check is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace {

/// Counts how far each kind of wait got.
class Waiter : public eng::Behaviour {
public:
    // Raised only after a wait returns, so 0 means the loop was started at most as far as its
    // first wait.
    int gameTicks = 0, realTicks = 0, frameTicks = 0;
    std::vector<uint64_t> frames;

    eng::Routine GameTime() {
        for (;;) {
            // 0.45 s lies between two 0.1 s frames, so small rounding in the summed time cannot
            // shift the result: the wait ends on the fifth step, at 0.5 s, and the next one on the
            // tenth.
            co_await eng::WaitForSeconds{0.45f};
            ++gameTicks;
        }
    }
    eng::Routine RealTime() {
        for (;;) {
            co_await eng::WaitForSecondsRealtime{0.45f};
            ++realTicks;
        }
    }
    eng::Routine Frames() {
        for (;;) {
            // Recorded before the wait, so the list is one entry longer than frameTicks while the
            // loop is suspended.
            frames.push_back(eng::Time::frameCount());
            co_await eng::NextFrame{};
            ++frameTicks;
        }
    }
};

struct Fixture {
    test::Harness h{0.1};
    Waiter* w = nullptr;
    Fixture() {
        h.Build([&](eng::Scene& s) { w = s.CreateObject("waiter")->AddComponent<Waiter>(); });
        // Runs one frame before the test body starts, so the frame count reads 1 when a test
        // starts its first sequence.
        h.Step();
    }
};

TEST(Routine, RunsToItsFirstWaitAtOnceThenResumesOncePerFrame) {
    Fixture f;
    f.w->StartRoutine(f.w->Frames());
    // The first entry is there with no step taken, because StartRoutine itself runs the body up to
    // NextFrame. The three steps below then add frames 2, 3 and 4.
    EXPECT_EQ(f.w->frames.size(), 1u);
    f.h.Step(3);
    EXPECT_EQ(f.w->frameTicks, 3);
    EXPECT_EQ(f.w->frames, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST(Routine, TimeScaleZeroFreezesGameTimeWaitsOnly) {
    Fixture f;
    f.w->StartRoutine(f.w->GameTime());
    f.w->StartRoutine(f.w->RealTime());
    f.w->StartRoutine(f.w->Frames());
    f.h.Step(10);  // one second
    EXPECT_EQ(f.w->gameTicks, 2);
    EXPECT_EQ(f.w->realTicks, 2);

    // Both timers have just fired on the tenth step, so the next ten steps hold two more real-time
    // waits and no game-time wait.
    eng::Time::SetTimeScale(0);
    const int framesBefore = f.w->frameTicks;
    f.h.Step(10);
    EXPECT_EQ(f.w->gameTicks, 2) << "game-time waits must freeze while paused";
    EXPECT_EQ(f.w->realTicks, 4) << "real-time waits run on during a pause";
    EXPECT_EQ(f.w->frameTicks, framesBefore + 10) << "frame waits still advance";

    eng::Time::SetTimeScale(1);
    // Five more steps bring game time to 1.5 s, enough for one more tick; the second spent paused
    // must not count towards it.
    f.h.Step(5);
    EXPECT_EQ(f.w->gameTicks, 3);
}

TEST(Routine, TimeScaleZeroRunsNoFixedSteps) {
    struct Stepper : eng::Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    // With 0.02 s frames this test expects one fixed step per frame, so 50 frames give 50 calls.
    test::Harness h(0.02);
    Stepper* s = nullptr;
    h.Build([&](eng::Scene& sc) { s = sc.CreateObject("s")->AddComponent<Stepper>(); });
    h.Step(50);
    EXPECT_EQ(s->steps, 50);
    eng::Time::SetTimeScale(0);
    h.Step(50);
    EXPECT_EQ(s->steps, 50);
}

TEST(Routine, DeactivatingOrDestroyingStopsSequencesButDisablingDoesNot) {
    Fixture f;
    f.w->StartRoutine(f.w->Frames());
    f.w->SetEnabled(false);
    f.h.Step(2);
    EXPECT_EQ(f.w->frameTicks, 2) << "a disabled behaviour keeps its sequences";

    f.w->gameObject()->SetActive(false);
    f.h.Step(2);
    EXPECT_EQ(f.w->frameTicks, 2);
    f.w->gameObject()->SetActive(true);
    f.h.Step(2);
    EXPECT_EQ(f.w->frameTicks, 2) << "reactivation does not restart them";

    f.w->SetEnabled(true);
    f.w->StartRoutine(f.w->Frames());
    // A count of 1 shows that deactivation removed the earlier sequence for good; had it only been
    // suspended, two would be running here.
    EXPECT_EQ(f.h.engine().routines().RunningCount(), 1u);
    eng::Destroy(f.w->gameObject());
    // The count is read after a full frame, by which time the destroyed object's sequence must be
    // gone.
    f.h.Step();
    EXPECT_EQ(f.h.engine().routines().RunningCount(), 0u);
}

TEST(Routine, StopRoutineAndStopAllEndOnlyWhatTheyName) {
    Fixture f;
    auto a = f.w->StartRoutine(f.w->GameTime());
    auto b = f.w->StartRoutine(f.w->RealTime());
    EXPECT_TRUE(f.w->IsRoutineRunning(a));
    // Stopped through its handle before its first wait ends, so gameTicks stays 0 over the next
    // second while the other sequence ticks at 0.5 s and 1.0 s.
    f.w->StopRoutine(a);
    EXPECT_FALSE(f.w->IsRoutineRunning(a));
    EXPECT_TRUE(f.w->IsRoutineRunning(b));
    f.h.Step(10);
    EXPECT_EQ(f.w->gameTicks, 0);
    EXPECT_EQ(f.w->realTicks, 2);
    f.w->StopAllRoutines();
    EXPECT_FALSE(f.w->IsRoutineRunning(b));
}

TEST(Routine, WaitUntilEndOfFrameAndChildSequences) {
    struct Seq : eng::Behaviour {
        bool go = false;
        std::vector<int> order;
        eng::Routine Child() {
            co_await eng::WaitUntil{[this] { return go; }};
            order.push_back(1);
        }
        eng::Routine Parent() {
            // Awaiting the started child suspends the parent until the child has finished, which
            // puts 1 ahead of 2 in the list.
            co_await StartRoutine(Child());
            order.push_back(2);
            co_await eng::EndOfFrame{};
            order.push_back(3);
        }
    };
    test::Harness h;
    Seq* s = nullptr;
    h.Build([&](eng::Scene& sc) { s = sc.CreateObject("s")->AddComponent<Seq>(); });
    s->StartRoutine(s->Parent());
    h.Step(3);
    EXPECT_TRUE(s->order.empty());
    s->go = true;
    // A single step must carry the whole chain: the condition is seen, the child ends, the parent
    // resumes, and its end-of-frame wait completes in that same frame.
    h.Step();
    EXPECT_EQ(s->order, (std::vector<int>{1, 2, 3}));
}

TEST(Routine, RoutineThatStopsItselfMidRunEndsCleanly) {
    struct Self : eng::Behaviour {
        int ran = 0;
        eng::Routine Run() {
            ++ran;
            // Stops the sequence that is executing this very call. The body still runs on to its
            // next co_await, but is not resumed after it, so ran stays at 1.
            StopAllRoutines();
            co_await eng::NextFrame{};
            ++ran;
        }
    };
    test::Harness h;
    Self* s = nullptr;
    h.Build([&](eng::Scene& sc) { s = sc.CreateObject("s")->AddComponent<Self>(); });
    s->StartRoutine(s->Run());
    h.Step(3);
    EXPECT_EQ(s->ran, 1);
    EXPECT_EQ(h.engine().routines().RunningCount(), 0u);
}

TEST(Invoke, FiresAfterItsGameTimeDelayAndIsCancelledByDestroy) {
    test::Harness h(0.1);
    struct Host : eng::Behaviour {};
    auto* host = h.scene().CreateObject("host")->AddComponent<Host>();
    int once = 0, repeats = 0;
    host->Invoke([&] { ++once; }, 0.35f);
    // The first call is due at 0.15 s and runs on the 0.2 s frame; the second is due half a second
    // later and has run by 0.8 s.
    host->InvokeRepeating([&] { ++repeats; }, 0.15f, 0.5f);
    h.Step(3);
    EXPECT_EQ(once, 0);
    h.Step(1);  // t = 0.4
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 1);
    eng::Time::SetTimeScale(0);
    h.Step(20);
    EXPECT_EQ(repeats, 1) << "invokes count game time";
    eng::Time::SetTimeScale(1);
    h.Step(4);  // t = 0.8
    EXPECT_EQ(repeats, 2);
    // The one-shot call is spent by now, so it is the repeating one that keeps this true.
    EXPECT_TRUE(host->IsInvoking());
    eng::Destroy(host->gameObject());
    h.Step(20);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(once, 1);
}

}  // namespace
