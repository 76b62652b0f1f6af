// Finding by name goes through the scenes' name index: it must answer exactly as a walk over
// every object in creation order would, through renames, destroys, activation changes, moves in
// the hierarchy and moves to the scene that survives loads.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/core/DestroyQueue.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace {

// Four objects made in this order; 0, 2 and 3 are called "Stop", 1 is "Other".
using Objects = std::array<eng::GameObject*, 4>;

// One row: a change made to four new objects in a new harness, and what four lookups must then
// return. The numbers are places in the creation order, whatever the change does to names or
// hierarchy.
struct Case {
    const char* what;
    std::function<void(test::Harness&, Objects&)> change;
    // What the lookups of "Stop" return (an index into Objects, -1 for none): in the active scene
    // only the active ones, including inactive ones, and over every loaded scene.
    int active, any, everywhere, everywhereAny;
};

void Hide(eng::GameObject* go) {
    go->SetActive(false);
}

// The four numbers follow the order of the fields. Hiding object 0, for example, gives 2, 0, 2, 0:
// lookups for active objects move on to 2, while those that include inactive ones still return 0.
const Case kCases[] = {
    {"the first made comes first", [](test::Harness&, Objects&) {}, 0, 0, 0, 0},
    {"an inactive one is skipped unless asked for", [](test::Harness&, Objects& o) { Hide(o[0]); },
     2, 0, 2, 0},
    {"an inactive parent hides its children",
     [](test::Harness&, Objects& o) {
         // Only the parent is switched off. The child keeps its own active flag, so a lookup that
         // checked just that flag would wrongly return it.
         o[0]->transform()->SetParent(o[1]->transform());
         Hide(o[1]);
     },
     2, 0, 2, 0},
    {"activating again brings it back first",
     [](test::Harness&, Objects& o) {
         Hide(o[0]);
         o[0]->SetActive(true);
     },
     0, 0, 0, 0},
    {"hierarchy order does not change which comes first",
     [](test::Harness&, Objects& o) {
         // Object 0 now sits below 3, and 2 is the last root. A walk down the hierarchy would meet
         // 3 first, but the answer must still be 0.
         o[0]->transform()->SetParent(o[3]->transform());
         o[2]->transform()->SetAsLastSibling();
     },
     0, 0, 0, 0},
    {"renamed away and back keeps its place",
     [](test::Harness&, Objects& o) {
         // An index that simply appended renamed objects would now list 0 behind 2 and 3, and the
         // lookups would return 2.
         o[0]->SetName("Elsewhere");
         o[0]->SetName("Stop");
     },
     0, 0, 0, 0},
    {"renamed away is not found under the old name",
     [](test::Harness&, Objects& o) { o[0]->SetName("Elsewhere"); }, 2, 2, 2, 2},
    {"an older object renamed into the name comes before younger ones",
     [](test::Harness&, Objects& o) {
         // Object 1 gets the name last but was made before 2 and 3, so age decides and not the
         // time of renaming.
         o[0]->SetName("Elsewhere");
         o[1]->SetName("Stop");
     },
     1, 1, 1, 1},
    {"a destroyed one is gone once freed",
     [](test::Harness& h, Objects& o) {
         eng::Destroy(o[0]);
         // Destroy waits for the end of the frame, so the object leaves the index only once a step
         // has run.
         h.Step();
     },
     2, 2, 2, 2},
    {"destroying a parent takes its children out of the index",
     [](test::Harness& h, Objects& o) {
         // Both children called "Stop" hang below the object that is destroyed, which leaves 3 as
         // the only match.
         o[2]->transform()->SetParent(o[1]->transform());
         o[0]->transform()->SetParent(o[1]->transform());
         eng::Destroy(o[1]);
         h.Step();
     },
     3, 3, 3, 3},
    {"all inactive: only the inactive lookup finds one",
     [](test::Harness&, Objects& o) {
         for (int i : {0, 2, 3}) Hide(o[static_cast<size_t>(i)]);
     },
     -1, 0, -1, 0},
    {"the active scene comes before the one that survives loads",
     [](test::Harness& h, Objects& o) { h.engine().scenes().DontDestroyOnLoad(o[0]); }, 2, 2, 2, 2},
    {"the surviving scene is searched when the active one has none",
     [](test::Harness& h, Objects& o) {
         // This object alone keeps the name, in the surviving scene. Lookups in the active scene
         // find nothing, while those over every scene go on and find it.
         h.engine().scenes().DontDestroyOnLoad(o[2]);
         o[0]->SetName("Elsewhere");
         o[3]->SetName("Elsewhere");
     },
     -1, -1, 2, 2},
    {"a surviving object moved with its parent is found by its own name",
     [](test::Harness& h, Objects& o) {
         o[0]->transform()->SetParent(o[1]->transform());
         o[2]->SetName("Elsewhere");
         o[3]->SetName("Elsewhere");
         // Only the parent is named here; its child must change scene along with it and be indexed
         // there under its own name.
         h.engine().scenes().DontDestroyOnLoad(o[1]);
     },
     -1, -1, 0, 0},
};

// Turns -1 into null, which is what a lookup without a match returns.
eng::GameObject* At(const Objects& o, int i) {
    return i < 0 ? nullptr : o[static_cast<size_t>(i)];
}

TEST(NameIndex, AnswersAsAWalkInCreationOrderWould) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        test::Harness h;
        eng::Scene& s = h.scene();
        // Braced initialisers are evaluated from left to right, so the array index is also the
        // creation order that the table relies on.
        Objects o{s.CreateObject("Stop"), s.CreateObject("Other"), s.CreateObject("Stop"),
                  s.CreateObject("Stop")};
        c.change(h, o);
        EXPECT_EQ(s.Find("Stop"), At(o, c.active));
        EXPECT_EQ(s.Find("Stop", true), At(o, c.any));
        EXPECT_EQ(eng::FindObject("Stop"), At(o, c.everywhere));
        EXPECT_EQ(eng::FindObject("Stop", true), At(o, c.everywhereAny));
    }
}

TEST(NameIndex, ObjectsMadeInsideABuildAreFoundBeforeItEnds) {
    test::Harness h;
    eng::GameObject* found = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* holder = s.CreateObject("Holder");
        s.CreateObject("Boarding Point", holder->transform());
        // Looked up from inside the build, before anything has woken, so a name has to be indexed
        // when its object is created.
        found = s.Find("Boarding Point");
    });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->transform()->parent()->gameObject()->name(), "Holder");
}

TEST(NameIndex, ASceneLoadDropsTheOldScenesNamesAndKeepsTheSurvivors) {
    test::Harness h;
    h.Load("First", [](eng::Scene& s) {
        s.CreateObject("Local");
        s.CreateObject("Shared");
    });
    // Must happen before the second load, which would otherwise drop this object together with
    // "Local".
    h.engine().scenes().DontDestroyOnLoad(h.scene().Find("Shared"));
    h.Load("Second", [](eng::Scene& s) { s.CreateObject("Shared"); });
    EXPECT_EQ(eng::FindObject("Local", true), nullptr);
    eng::GameObject* shared = eng::FindObject("Shared");
    ASSERT_NE(shared, nullptr);
    // The survivor is the older of the two, yet it loses: creation order counts only within a
    // scene, and the active scene is searched first.
    EXPECT_EQ(shared->scene(), &h.scene()) << "the new scene's object comes before the survivor";
    // Searching the surviving scene directly shows that its object is still there, merely hidden
    // behind the new one in the wider lookup.
    EXPECT_EQ(h.engine().scenes().persistentScene().Find("Shared")->scene(),
              &h.engine().scenes().persistentScene());
}

}  // namespace
