/*
 * Exercises object lookup, templates, scene switching and handles on a scene run by the test
 * harness. Objects are looked up by name, tag and type, with inactive ones left out unless asked
 * for. The scene tests register two small scenes, ask for a load and step the harness, since a
 * requested switch happens at the end of a frame. The last test makes random changes to a
 * hierarchy and, after each step, compares the lookups by type with a plain walk of the tree.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace {

struct Marker : eng::Behaviour {
    int value = 0;
};

TEST(Find, ByNameReturnsTheFirstActiveUnlessInactiveAreIncluded) {
    test::Harness h;
    eng::Scene& s = h.scene();
    auto* first = s.CreateObject("Stop");
    auto* second = s.CreateObject("Stop");
    first->SetActive(false);
    EXPECT_EQ(s.Find("Stop"), second);
    // With inactive objects included, creation order decides again and the first "Stop" wins.
    EXPECT_EQ(s.Find("Stop", true), first);
    second->SetName("Renamed");
    // The remaining "Stop" is inactive, so the name finds nothing, while the new name works at
    // once without a frame in between.
    EXPECT_EQ(s.Find("Stop"), nullptr);
    EXPECT_EQ(eng::FindObject("Renamed"), second);

    auto* parent = s.CreateObject("Parent");
    auto* hidden = s.CreateObject("Hidden", parent->transform());
    hidden->AddComponent<Marker>()->value = 7;
    parent->SetActive(false);
    EXPECT_EQ(s.Find("Hidden"), nullptr) << "inactive parents hide their children";
    // The object the search starts from is inactive itself, so its whole subtree is passed over
    // unless inactive objects are asked for.
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(true)->value, 7);
    EXPECT_EQ(eng::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<Marker>(true)->value, 7);
}

TEST(Find, ByTag) {
    test::Harness h;
    auto* bus = h.scene().CreateObject("Bus");
    bus->SetTag("Player");
    auto* car = h.scene().CreateObject("Car");
    car->SetTag("Traffic");
    EXPECT_EQ(eng::FindWithTag("Player"), bus);
    // Retagging has to move the car between tags at once: both objects now answer to "Player", and
    // the car alone does when the bus is switched off.
    car->SetTag("Player");
    EXPECT_EQ(eng::FindGameObjectsWithTag("Player").size(), 2u);
    bus->SetActive(false);
    EXPECT_EQ(eng::FindWithTag("Player"), car);
}

TEST(Template, InstantiateBuildsAFreshTreeAndWakesItWhole) {
    test::Harness h;
    struct Probe : eng::Behaviour {
        // Stays at -1 if Awake does not run, which tells that case apart from an Awake that saw no
        // children.
        int seenChildren = -1;
        void Awake() override { seenChildren = transform()->childCount(); }
    };
    // Probe is added before the wheels exist. Had it woken on the spot it would have counted 0
    // children, so a count of 2 shows that waking waits for the whole tree.
    eng::Template car{"Car", [](eng::Scene& s) {
                          auto* root = s.CreateObject("Car");
                          root->AddComponent<Probe>();
                          s.CreateObject("Wheel", root->transform());
                          s.CreateObject("Wheel", root->transform());
                          return root;
                      }};
    auto* a = h.scene().Instantiate(car, {1, 0, 0}, eng::math::Identity());
    auto* b = h.scene().Instantiate(car);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Probe>()->seenChildren, 2) << "Awake must see the complete tree";
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1.0f);
    EXPECT_EQ(b->transform()->childCount(), 2);
}

// Held by DataAssets rather than by a scene, so the count carries over from one scene to the next.
struct Counter {
    int loads = 0;
};

// The order of registration sets the build index: "First" gets 0 and "Second" gets 1.
void RegisterTwoScenes(test::Harness& h) {
    auto& sm = h.engine().scenes();
    sm.Register("First", [](eng::Scene& s) {
        s.CreateObject("Local");
        eng::DataAssets::Get<Counter>().loads++;
    });
    sm.Register("Second", [](eng::Scene& s) {
        s.CreateObject("Other");
        eng::DataAssets::Get<Counter>().loads++;
    });
}

TEST(SceneManager, LoadSwitchesAtTheEndOfTheFrameKeepingSurvivorsAndDataAssets) {
    test::Harness h;
    // The counter outlasts scenes, so it is reset first; otherwise loads from another test in the
    // same process could spoil the total of 2 checked below.
    eng::DataAssets::Reset<Counter>();
    RegisterTwoScenes(h);
    auto& sm = h.engine().scenes();
    EXPECT_EQ(sm.BuildIndexOf("Second"), 1);
    sm.LoadSceneNow("First");
    auto* keeper = h.scene().CreateObject("Keeper");
    keeper->AddComponent<Marker>()->value = 3;
    // Without this the keeper would go away with "First", as the "Local" object does.
    sm.DontDestroyOnLoad(keeper);
    eng::Ref<eng::GameObject> local(h.scene().Find("Local"));

    sm.LoadScene("Second");
    EXPECT_EQ(h.scene().name(), "First") << "the switch waits for the end of the frame";
    h.Step();
    EXPECT_EQ(h.scene().name(), "Second");
    EXPECT_FALSE(local);
    ASSERT_NE(eng::FindObject("Keeper"), nullptr);
    EXPECT_EQ(eng::FindObject("Keeper")->GetComponent<Marker>()->value, 3);
    EXPECT_EQ(eng::DataAssets::Get<Counter>().loads, 2) << "one data asset shared by both scenes";
    // A name that was not registered is refused through the return value.
    EXPECT_FALSE(sm.LoadScene("Nowhere"));
}

TEST(SceneManager, HeldAsyncLoadStaysAtNinetyPercentUntilAllowed) {
    test::Harness h;
    RegisterTwoScenes(h);
    auto& sm = h.engine().scenes();
    sm.LoadSceneNow("First");
    auto op = sm.LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    float last = 0;
    // Thirty frames leave time for progress to climb and then sit at its limit; it may pause on
    // the way but must not fall.
    for (int i = 0; i < 30; ++i) {
        h.Step();
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(h.scene().name(), "First");
    op->allowSceneActivation = true;
    // With activation allowed, a single frame has to finish the load and make the switch.
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(h.scene().name(), "Second");
}

TEST(Handles, GoNullAfterDestroyEvenWhenTheSlotIsReused) {
    test::Harness h;
    auto* a = h.scene().CreateObject("a");
    auto* m = a->AddComponent<Marker>();
    eng::Ref<eng::GameObject> ra(a);
    eng::Ref<Marker> rm(m);
    // Made from the Ref to the derived type, so it has to go null together with it.
    eng::Ref<eng::Behaviour> base(rm);
    eng::Destroy(a);
    h.Step();
    // New objects and components of the same kinds are likely to take over the freed slots. An old
    // handle must stay null and not find one of these newcomers.
    for (int i = 0; i < 8; ++i) h.scene().CreateObject("filler")->AddComponent<Marker>();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rm);
    EXPECT_FALSE(base);
    EXPECT_EQ(rm.Get(), nullptr);
}

}  // namespace

namespace {

struct Base : eng::Behaviour {};
// A search for Base must return these as well, so an index by exact type alone would fail the
// comparison.
struct Derived : Base {};
struct Other : eng::Behaviour {};

/// What a plain walk of the hierarchy finds (roots in order, an object's components before its
/// children's): the order the indexed lookups must keep.
template <class T>
std::vector<T*> Walk(const eng::Scene& s, bool includeInactive) {
    std::vector<T*> out;
    for (eng::GameObject* root : s.roots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
void ExpectSameAsWalk(const eng::Scene& s, int step) {
    for (bool inactive : {false, true}) {
        const std::vector<T*> walk = Walk<T>(s, inactive);
        // Comparing whole vectors checks the order as well as the contents; the single lookup must
        // then give the first entry, or null when there is none.
        EXPECT_EQ(s.FindObjectsOfType<T>(inactive), walk) << "step " << step;
        EXPECT_EQ(s.FindObjectOfType<T>(inactive), walk.empty() ? nullptr : walk.front())
            << "step " << step;
    }
}

}  // namespace

TEST(Find, ByTypeFindsWhatAWalkOfTheHierarchyFindsThroughEveryChange) {
    test::Harness h;
    eng::Scene& s = h.scene();
    // The fixed seed replays the same numbers in each run, so a failing step can be reproduced.
    std::mt19937 rng(7);
    // Handles rather than raw pointers, because steps destroy objects and pick must be able to
    // skip the dead ones.
    std::vector<eng::Ref<eng::GameObject>> objects;
    auto pick = [&]() -> eng::GameObject* {
        std::vector<eng::GameObject*> live;
        for (auto& r : objects)
            if (r.Get()) live.push_back(r.Get());
        return live.empty() ? nullptr : live[rng() % live.size()];
    };
    for (int step = 0; step < 400; ++step) {
        eng::GameObject* a = pick();
        switch (rng() % 8) {
            // Two of the eight cases create objects, so the tree tends to grow. The remainder of 3
            // puts a new object under the picked one about two times in three, otherwise at the
            // root.
            case 0:
            case 1: {
                eng::GameObject* go =
                    s.CreateObject("o", rng() % 3 && a ? a->transform() : nullptr);
                objects.emplace_back(go);
                break;
            }
            case 2:
                if (a) a->AddComponent<Base>();
                break;
            case 3:
                if (a)
                    (rng() % 2 ? static_cast<eng::Component*>(a->AddComponent<Derived>())
                               : a->AddComponent<Other>());
                break;
            case 4:
                if (a) a->SetActive(!a->activeSelf());
                break;
            case 5:
                // Hanging b under a while a lies below b would close a loop in the hierarchy, so
                // such pairs are skipped. About one move in four takes b to the root instead.
                if (eng::GameObject* b = pick();
                    a && b && !a->transform()->IsChildOf(*b->transform()))
                    b->transform()->SetParent(rng() % 4 ? a->transform() : nullptr, true);
                break;
            case 6:
                // Takes one random component, or the whole object if it has none. The removal
                // waits for a later Step, so the lookups are also compared while it is pending.
                if (a && !a->components().empty())
                    eng::Destroy(a->components()[rng() % a->components().size()].get());
                else if (a)
                    eng::Destroy(a);
                break;
            case 7:
                h.Step();
                break;
        }
        ExpectSameAsWalk<Base>(s, step);
        ExpectSameAsWalk<Derived>(s, step);
        ExpectSameAsWalk<Other>(s, step);
        // Stops at the first mismatch, so the reported step is where the lookups and the walk
        // parted.
        if (HasFailure()) return;
    }
}
