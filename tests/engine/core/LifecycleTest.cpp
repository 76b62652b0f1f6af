/*
 * Checks in which order, and in which frame, the engine sends a behaviour its lifecycle messages.
 * Recorder behaviours append their calls to a log owned by the test; the test builds or changes a
 * scene, steps the harness and compares the log with the exact sequence it expects. Clearing the
 * log between phases keeps earlier calls out of the next comparison. The tests on destruction also
 * watch eng::Ref handles, which turn null once their target is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace {

/// Records every lifecycle call as "<name>.<Message>" into a shared log.
class Recorder : public eng::Behaviour {
public:
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { log_->push_back(name_ + "." + what); }
    // Borrowed from the test and written to as late as OnDestroy, so it has to outlive the
    // behaviour.
    std::vector<std::string>* log_;
    std::string name_;
};

using Log = std::vector<std::string>;

// Keeps the entries that end in one of the messages, in their logged order. The dot is part of the
// match, so asking for "Update" takes "a.Update" but leaves out "a.FixedUpdate" and
// "a.LateUpdate".
Log Only(const Log& log, std::initializer_list<const char*> messages) {
    Log out;
    for (const auto& entry : log)
        for (const char* m : messages)
            if (entry.ends_with(std::string(".") + m)) out.push_back(entry);
    return out;
}

TEST(Lifecycle, SceneBuildWakesEverythingAfterWiringThenStartsBeforeTheFirstUpdate) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h(0.02);
    h.Load("Fixture", [&](eng::Scene& s) {
        auto* a = s.CreateObject("a");
        a->AddComponent<Recorder>(&log, "a");
        // Nothing may wake while the scene is still being put together.
        EXPECT_TRUE(log.empty());
        s.CreateObject("b", a->transform())->AddComponent<Recorder>(&log, "b");
    });
    // Waking goes object by object, Awake and OnEnable together, parent before child. The frame
    // below goes message by message instead: both objects get Start before either gets
    // FixedUpdate.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    log.clear();
    h.Step();
    EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                        "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

/// Counts the times the systems are asked to take in a scene.
struct SettleCounter : eng::EngineSystem {
    explicit SettleCounter(int* count) : count_(count) {}
    void SceneLoaded() override { ++*count_; }
    // Points at the test's own counter, so the count can be read without asking the engine for the
    // system.
    int* count_;
};

TEST(Lifecycle, StartPendingStartsTheLoadedSceneNowOnceThenTheSystemsSettleIt) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h(0.02);
    int settled = 0;
    h.engine().AddSystem<SettleCounter>(&settled);
    h.Load("Fixture", [&](eng::Scene& s) {
        s.CreateObject("a")->AddComponent<Recorder>(&log, "a");
        s.CreateObject("off")->AddComponent<Recorder>(&log, "off")->SetEnabled(false);
    });
    // The load itself accounts for the first call; StartPending has to add exactly one more.
    ASSERT_EQ(settled, 1);
    log.clear();
    h.engine().StartPending();
    EXPECT_EQ(log, (Log{"a.Start"})) << "no frame runs, and a disabled behaviour waits";
    EXPECT_EQ(settled, 2) << "what the Starts changed is taken in as part of the load";
    // The Start that StartPending already sent must not come again in the first real frame, which
    // goes straight to Update.
    h.Step();
    EXPECT_EQ(Only(log, {"Start", "Update"}), (Log{"a.Start", "a.Update"}));
}

TEST(Lifecycle, StartRunsOnlyOnceAndOnlyWhenEnabled) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h;
    Recorder* r = nullptr;
    h.Build([&](eng::Scene& s) {
        r = s.CreateObject("a")->AddComponent<Recorder>(&log, "a");
        r->SetEnabled(false);
    });
    h.Step(3);
    // A behaviour disabled on an active object still gets Awake, but OnEnable, Start and Update
    // hold off through all three frames.
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "Start", "Update"}), (Log{"a.Awake"}));
    r->SetEnabled(true);
    h.Step(2);
    r->SetEnabled(false);
    r->SetEnabled(true);
    h.Step();
    // The second OnEnable comes from switching off and on again, and no second Start follows it.
    EXPECT_EQ(Only(log, {"Start", "OnEnable"}), (Log{"a.OnEnable", "a.Start", "a.OnEnable"}));
    // Two frames after the first enabling and one after the second make three updates; the three
    // frames spent disabled add none.
    EXPECT_EQ(Only(log, {"Update"}).size(), 3u);
}

TEST(Lifecycle, SetActiveCascadesThroughTheSubtree) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h;
    eng::GameObject *root = nullptr, *child = nullptr, *grandchild = nullptr;
    h.Build([&](eng::Scene& s) {
        root = s.CreateObject("root");
        child = s.CreateObject("child", root->transform());
        grandchild = s.CreateObject("grandchild", child->transform());
        root->AddComponent<Recorder>(&log, "root");
        child->AddComponent<Recorder>(&log, "child");
        grandchild->AddComponent<Recorder>(&log, "grand");
        grandchild->SetActive(false);
    });
    // An inactive object's behaviours do not wake.
    EXPECT_EQ(Only(log, {"Awake"}), (Log{"root.Awake", "child.Awake"}));
    log.clear();

    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // Switching off runs from the child up to the root, the reverse of switching on below. The
    // grandchild is missing because it was inactive already and had never been enabled.
    EXPECT_EQ(log, (Log{"child.OnDisable", "root.OnDisable"}));
    log.clear();

    grandchild->SetActive(true);  // still under an inactive parent: nothing happens
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(log.empty());

    root->SetActive(true);
    // This is the first time the grandchild's whole parent chain is active, so its delayed Awake
    // arrives now, just before its OnEnable.
    EXPECT_EQ(log, (Log{"root.OnEnable", "child.OnEnable", "grand.Awake", "grand.OnEnable"}));
}

TEST(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsNextUpdate) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h;
    auto* go = h.scene().CreateObject("late");
    h.Step();
    go->AddComponent<Recorder>(&log, "late");
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    h.Step();
    EXPECT_EQ(Only(log, {"Start", "Update"}), (Log{"late.Start", "late.Update"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroys) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h;
    eng::GameObject* go = nullptr;
    h.Build([&](eng::Scene& s) {
        go = s.CreateObject("doomed");
        go->AddComponent<Recorder>(&log, "doomed");
        s.CreateObject("kid", go->transform())->AddComponent<Recorder>(&log, "kid");
    });
    eng::Ref<eng::GameObject> ref(go);
    // Follows the kid by its Transform, to show that destroying the parent takes the child's
    // components along.
    eng::Ref<eng::Transform> kid(h.scene().Find("kid")->transform());
    h.Step();
    log.clear();

    eng::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kid);
    EXPECT_EQ(h.scene().Find("doomed", true), nullptr);
    // Both objects are disabled before either gets OnDestroy, and here the parent comes first,
    // unlike when SetActive(false) disables a subtree.
    EXPECT_EQ(Only(log, {"OnDisable", "OnDestroy"}),
              (Log{"doomed.OnDisable", "kid.OnDisable", "doomed.OnDestroy", "kid.OnDestroy"}));
    // It still took part in the frame it was destroyed in.
    EXPECT_EQ(Only(log, {"Update"}), (Log{"doomed.Update", "kid.Update"}));
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    Log log;  // outlives the harness, whose shutdown still logs
    test::Harness h;
    auto* go = h.scene().CreateObject("host");
    auto* r = go->AddComponent<Recorder>(&log, "r");
    eng::Ref<Recorder> ref(r);
    // Destroying the component pointer rather than its object removes just that component, again
    // once the frame has run.
    eng::Destroy(r);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(h.scene().Find("host"), nullptr);
}

TEST(Lifecycle, DelayedDestroyCountsGameTime) {
    test::Harness h(0.1);
    auto* go = h.scene().CreateObject("temp");
    eng::Ref<eng::GameObject> ref(go);
    eng::Destroy(go, 0.5f);
    // At 0.1 s a frame, four frames make 0.4 s, short of the 0.5 s delay, and two more make 0.6 s.
    // The frame that lands on 0.5 s itself is not checked, so rounding in the summed time cannot
    // upset the test.
    h.Step(4);
    EXPECT_TRUE(ref);
    h.Step(2);
    EXPECT_FALSE(ref);
}

}  // namespace
