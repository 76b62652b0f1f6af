// Level selection: the route map drawn from the city and the route data, the level grid with its
// three looks and the advert that opens a locked level for one visit, and the drivers' route list.
#include <algorithm>
#include <string>

#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/city/CityMap.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/RouteData.h"
#include "game/menu/LevelScreenManager.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/MapRoute.h"
#include "game/menu/NewLevelSelection.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using test::MenuGame;

/// The menu with progress at `unlocked`, on the level screen (grid and map).
void OpenLevelScreen(MenuGame& g, int unlocked) {
    // Progress is stored as the zero-based index of the newest open level, so 3 opens levels 0 to
    // 3. It is written before the menu is entered, so the screens come up with it.
    g.h.prefs().SetInt(keys::currentUnlockedLevel, unlocked);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(test::OpenLevels(g.h, g.ui));
}

// The map and the grid are two components on the same object. Both helpers dereference without a
// check, so the level screen must exist before they are called.
LevelScreenManager& Map(MenuGame& g) {
    return *g.h.scene().Find("Level Selection")->GetComponent<LevelScreenManager>();
}
NewLevelSelection& Grid(MenuGame& g) {
    return *g.h.scene().Find("Level Selection")->GetComponent<NewLevelSelection>();
}
// Empty entries in the line are skipped, and the result is compared with the line's full size to
// tell a finished drawing from a partial one.
int PiecesShown(const MapButtons& m) {
    int n = 0;
    for (const auto& p : m.dottedLine) n += p && p->activeSelf() ? 1 : 0;
    return n;
}
// A badge counts as open only if it has the open colour and also takes taps, so a mismatch between
// look and behaviour fails.
bool Green(LevelScreenManager& map, int i) {
    const MapButtons& m = map.mapButtons[static_cast<size_t>(i)];
    return m.bgImage->color == map._greenColor && m.firstButton->interactable;
}

// Works on the city and route data alone, with no scene. For each career route it checks that the
// line touches every stop, that it keeps to roads, and that the dots along it are not too far
// apart.
TEST(RouteOnTheMap, EveryLevelFollowsTheRoadsThroughItsStopsFromTheSpawnPoint) {
    const CityMap& city = CityMap::First();
    for (const RouteDesign& r : CareerRoutes()) {
        SCOPED_TRACE(r.level);
        const auto line = RoadRoute(city, r);
        ASSERT_GE(line.size(), 2u);
        // Every stop of the route lies on the drawn line (within a road's half width).
        std::vector<std::string> stops = r.pickUpStops;
        stops.push_back(r.dropOffStop);
        for (const auto& id : stops) {
            const CityMap::Place* p = city.FindPlace(id);
            ASSERT_NE(p, nullptr);
            float nearest = 1e9f;
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                // The map is the ground plane seen from above, so a place's x and z become the two
                // map coordinates.
                const eng::Vec2 a = line[i], b = line[i + 1], q{p->position.x, p->position.z};
                const eng::Vec2 ab = b - a;
                // Finds the closest point of the segment by projecting the stop on it and clamping
                // to its ends. With a (0,0), b (10,0) and q (4,3), t is 40 / 100 = 0.4, the
                // closest point is (4,0) and the distance 3. A segment of zero length uses t = 0,
                // which avoids dividing by zero.
                const float t = glm::dot(ab, ab) > 0
                                    ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.f, 1.f)
                                    : 0;
                nearest = std::min(nearest, glm::length(q - (a + ab * t)));
            }
            EXPECT_LT(nearest, 12) << id;
        }
        // Between two corners the line runs along a road of the map, never across a block.
        for (size_t i = 1; i + 2 < line.size(); ++i) {
            // Turns a point of the line back into a node index by position, within a centimetre;
            // -1 means the point is not a crossing.
            const int a = [&] {
                for (size_t n = 0; n < city.nodes.size(); ++n)
                    if (glm::length(city.nodes[n].position - line[i]) < 0.01f)
                        return static_cast<int>(n);
                return -1;
            }();
            const int b = [&] {
                for (size_t n = 0; n < city.nodes.size(); ++n)
                    if (glm::length(city.nodes[n].position - line[i + 1]) < 0.01f)
                        return static_cast<int>(n);
                return -1;
            }();
            if (a < 0 || b < 0) continue;  // a leg's end at a stop
            bool road = false;
            // Roads are stored with a direction, but a route may use them either way.
            for (const auto& rd : city.roads)
                road |= (rd.from == a && rd.to == b) || (rd.from == b && rd.to == a);
            EXPECT_TRUE(road) << city.nodes[a].id << " to " << city.nodes[b].id;
        }
        const auto dots = DotsAlong(line, 22);
        // The tolerance accepts gaps from nothing up to 44.01. The straight distance between dots
        // shrinks where the line bends, so only a gap beyond twice the spacing fails.
        for (size_t i = 1; i < dots.size(); ++i)
            EXPECT_NEAR(glm::length(dots[i] - dots[i - 1]), 22, 22.01f);
    }
}

TEST(RouteMap, ItOpensOnTheNewestLevelWithItsRouteDrawnAndOnlyOpenBadgesGreen) {
    for (int unlocked : {0, 6}) {
        SCOPED_TRACE(unlocked);
        MenuGame g;
        OpenLevelScreen(g, unlocked);
        LevelScreenManager& map = Map(g);
        ASSERT_EQ(map.mapButtons.size(), 20u);
        // Indices start at 0 while the numbers on the badges start at 1, so index 6 shows "7".
        const MapButtons& latest = map.mapButtons[static_cast<size_t>(unlocked)];
        EXPECT_EQ(latest.levelNo->text, std::to_string(unlocked + 1));
        EXPECT_TRUE(latest.routeButton->activeSelf());
        EXPECT_EQ(PiecesShown(latest), static_cast<int>(latest.dottedLine.size()));
        EXPECT_GT(latest.dottedLine.size(), 3u);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(Green(map, i), i <= unlocked) << "badge " << i + 1;
            if (i != unlocked) {
                EXPECT_EQ(PiecesShown(map.mapButtons[static_cast<size_t>(i)]), 0) << i + 1;
            }
        }
        EXPECT_TRUE(g.Shown("Play Level Button"));
    }
}

TEST(RouteMap, ATapDuringADrawingStartsTheNewRouteAndPlayWaitsForIt) {
    MenuGame g;
    OpenLevelScreen(g, 5);
    LevelScreenManager& map = Map(g);
    // Dots are named from 1, so "Map Dot 3" belongs to mapButtons[2].
    ASSERT_TRUE(g.ui.Tap("Map Dot 3"));
    g.h.StepSeconds(0.3);
    const MapButtons& third = map.mapButtons[2];
    // Both assertions guard the setup: unless the third route is partly drawn at this point, the
    // next tap would not interrupt anything.
    ASSERT_GT(PiecesShown(third), 0);
    ASSERT_LT(PiecesShown(third), static_cast<int>(third.dottedLine.size())) << "half drawn";
    EXPECT_FALSE(g.Shown("Play Level Button"));
    ASSERT_TRUE(g.ui.Tap("Map Dot 5"));
    EXPECT_EQ(PiecesShown(third), 0) << "the half-drawn route goes";
    const MapButtons& fifth = map.mapButtons[4];
    EXPECT_FALSE(g.Shown("Play Level Button"));
    ASSERT_TRUE(g.h.StepUntil([&] { return g.Shown("Play Level Button"); }, 10));
    EXPECT_EQ(PiecesShown(fifth), static_cast<int>(fifth.dottedLine.size()));
    EXPECT_TRUE(fifth.routeButton->activeSelf());
    EXPECT_EQ(fifth.levelNo->text, "5");
    EXPECT_GT(fifth.canvas->sortingOrder, third.canvas->sortingOrder)
        << "the chosen route is on top";
    // Progress 5 opens indices 0 to 5, which makes dot 7, index 6, the first locked one. The tap's
    // result is ignored because what counts is that the map stays as it was.
    g.ui.Tap("Map Dot 7");
    EXPECT_FALSE(map.drawing()) << "a locked level's dot does not take taps";
    EXPECT_EQ(PiecesShown(map.mapButtons[6]), 0);
    EXPECT_TRUE(g.Shown("Play Level Button"));
    ASSERT_TRUE(g.ui.Tap("Play Level Button"));
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.scene().name() != "MainMenu"; }, 5));
    g.h.Step(2);
    // The -1 stands for a missing GameManager, so a failed start shows as a mismatch instead of a
    // crash.
    EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, 4);
}

TEST(RouteMap, UnlockAllOpensTheWholeCareer) {
    MenuGame g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(g.ui.Tap("Map Button"));
    ASSERT_TRUE(g.ui.Tap("Map Unlock All Button"));
    // 19 is the index of the last of the 20 levels.
    EXPECT_EQ(g.h.prefs().GetInt(keys::currentUnlockedLevel), 19);
    // This way in shows the map on its own panel, so the Map helper, which looks for "Level
    // Selection", doesn't apply.
    auto* map = g.h.scene().Find("Map Panel")->GetComponent<LevelScreenManager>();
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Green(*map, i)) << i + 1;
}

TEST(LevelGrid, ClearedNewAndLockedLooksAndTheNewLevelIsPreselected) {
    MenuGame g;
    OpenLevelScreen(g, 3);
    NewLevelSelection& grid = Grid(g);
    EXPECT_EQ(g.catalogue.selectedLevel, 3) << "before any tap";
    EXPECT_FALSE(g.catalogue.FakeLevel);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        eng::Button* b = grid._buttons[static_cast<size_t>(i)].Get();
        const auto* face = dynamic_cast<eng::Image*>(b->targetGraphic.Get());
        // With progress 3, levels 0 to 2 are cleared, 3 is new and 4 to 19 are locked.
        const eng::Vec4 tint = i < 3    ? grid._clearedTint
                               : i == 3 ? grid._newTint
                                        : grid._lockedTint;
        EXPECT_EQ(face->color, tint);
        EXPECT_EQ(b->transform()->Find("Watch To Unlock") != nullptr, i > 3);
        EXPECT_EQ(grid.IsLocked(i), i > 3);
        auto* border = b->transform()->Find("Glow Border");
        // The border may be absent altogether on other buttons; that counts as not glowing.
        EXPECT_EQ(border && border->gameObject()->activeSelf(), i == 3);
    }
}

TEST(LevelGrid, EachButtonKnowsItsOwnLevelWhateverIsSelectedOrHowItIsNamed) {
    MenuGame g;
    OpenLevelScreen(g, 19);
    NewLevelSelection& grid = Grid(g);
    for (int i : {0, 7, 19, 12}) {
        SCOPED_TRACE(i);
        eng::Button* b = grid._buttons[static_cast<size_t>(i)].Get();
        // The new name and the cleared selection take away two outside sources a handler could
        // read its level from. What is left is the level bound to the button itself.
        b->gameObject()->SetName("not a number");
        eng::EventSystem::current->SetSelectedGameObject(nullptr);
        b->onClick.Invoke();
        EXPECT_EQ(g.catalogue.selectedLevel, i);
        EXPECT_EQ(grid.selected(), i);
    }
    for (int i : {3, 15}) {
        eng::EventSystem::current->SetSelectedGameObject(nullptr);
        Map(g).mapButtons[static_cast<size_t>(i)].firstButton->onClick.Invoke();
        // Each drawing is allowed to finish before the next click, so the second route doesn't
        // interrupt the first.
        ASSERT_TRUE(g.h.StepUntil([&] { return !Map(g).drawing(); }, 10));
        EXPECT_EQ(Map(g).mapButtons[static_cast<size_t>(i)].routeButton->activeSelf(), true) << i;
    }
}

TEST(LevelGrid, AWatchedAdvertOpensALockedLevelForOnePlayThatIsNotProgress) {
    MenuGame g;
    OpenLevelScreen(g, 2);
    NewLevelSelection& grid = Grid(g);
    ASSERT_TRUE(g.ui.Tap("Level Button 7"));
    EXPECT_TRUE(g.adverts.Asked("rewarded"));
    EXPECT_EQ(g.adverts.reward, RewardAdType::UnlockLevel);
    EXPECT_TRUE(grid.IsLocked(6)) << "nothing opens before the advert pays";
    // An assertion rather than an expectation, because the next line calls this target and an
    // empty one can't be called.
    ASSERT_TRUE(MenuRewardTargets::unlockLevel) << "the grid takes the payout while it is shown";
    MenuRewardTargets::unlockLevel();  // the coordinator pays when the advert closes
    EXPECT_FALSE(grid.IsLocked(6));
    eng::Transform* badge = grid._buttons[6]->transform()->Find("Watch To Unlock");
    // The badge was created with the locked button, so it must still exist and merely be hidden.
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_EQ(dynamic_cast<eng::Image*>(grid._buttons[6]->targetGraphic.Get())->color,
              grid._newTint);
    EXPECT_EQ(g.catalogue.selectedLevel, 6);
    EXPECT_TRUE(g.catalogue.FakeLevel);
    // Choosing the level also starts its route drawing, and Play appears only when that is
    // complete.
    ASSERT_TRUE(g.h.StepUntil([&] { return g.Shown("Play Level Button"); }, 10));
    ASSERT_TRUE(g.ui.Tap("Play Level Button"));
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.scene().name() != "MainMenu"; }, 5));
    g.h.Step(2);
    EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, 6);
    EXPECT_TRUE(g.catalogue.FakeLevel) << "the gameplay scene leaves the progress alone";
    // The saved progress must remain 2: the paid opening is marked by FakeLevel in the catalogue,
    // not written to the preferences.
    EXPECT_EQ(g.h.prefs().GetInt(keys::currentUnlockedLevel), 2);
}

TEST(LevelGrid, UnlockAllOpensEveryLevelForGood) {
    MenuGame g;
    OpenLevelScreen(g, 0);
    NewLevelSelection& grid = Grid(g);
    ASSERT_TRUE(g.ui.Tap("Unlock All Button"));
    EXPECT_EQ(g.h.prefs().GetInt(keys::currentUnlockedLevel), 19);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(grid.IsLocked(i)) << i;
        const auto* face =
            dynamic_cast<eng::Image*>(grid._buttons[static_cast<size_t>(i)]->targetGraphic.Get());
        // With everything open the last level takes the new look and the 19 before it count as
        // cleared.
        EXPECT_EQ(face->color, i < 19 ? grid._clearedTint : grid._newTint) << i;
        // A level that was open from the start may have no badge at all, while the others keep a
        // hidden one.
        eng::Transform* badge =
            grid._buttons[static_cast<size_t>(i)]->transform()->Find("Watch To Unlock");
        EXPECT_TRUE(!badge || !badge->gameObject()->activeSelf()) << i;
    }
    EXPECT_TRUE(Green(Map(g), 19)) << "the map opens with the grid";
}

TEST(LevelGrid, ArrowKeysMoveTheChoiceAndEnterPlaysIt) {
    MenuGame g;
    OpenLevelScreen(g, 10);
    // The grid has five levels to a row, so left and right move by 1 and up and down by 5. From 10
    // the keys go to 9, 4, 9 and then 14, which is locked at progress 10; up returns to 9 and
    // Return plays it.
    g.Press(eng::KeyCode::LeftArrow);
    EXPECT_EQ(g.catalogue.selectedLevel, 9);
    g.Press(eng::KeyCode::UpArrow);
    EXPECT_EQ(g.catalogue.selectedLevel, 4);
    g.Press(eng::KeyCode::DownArrow);
    g.Press(eng::KeyCode::DownArrow);
    EXPECT_EQ(g.catalogue.selectedLevel, 9) << "focus on a locked level chooses nothing";
    // selected() follows the focus, even to a locked level, while the catalogue keeps the last
    // level that can be played.
    EXPECT_EQ(Grid(g).selected(), 14);
    g.Press(eng::KeyCode::UpArrow);
    g.Press(eng::KeyCode::Return);
    ASSERT_TRUE(g.h.StepUntil([&] { return g.h.scene().name() != "MainMenu"; }, 5));
    g.h.Step(2);
    EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, 9);
}

TEST(RouteList, OpenUpToTheProgressAndClosedWhileADriverIsOnTheRoute) {
    MenuGame g;
    g.h.prefs().SetInt(keys::currentUnlockedLevel, 2);
    // A stored completion time for route 1 marks a driver as out on it, which closes that route
    // although progress 2 covers it.
    g.h.prefs().SetInt(keys::timeForLevelCompletion(1), 30);
    LevelSelection* list = nullptr;
    g.h.Load("Drivers", [&](eng::Scene& s) {
        const eng::Theme& t = eng::Theme::Get();
        eng::GameObject* canvas = t.MakeCanvas(s, "Canvas", 0);
        eng::GameObject* root = eng::CreateUiObject(s, "Route List", canvas->transform());
        // Kept inactive while the buttons and locks are added, so the list first comes alive with
        // both filled in.
        root->SetActive(false);
        list = root->AddComponent<LevelSelection>();
        for (int i = 0; i < 4; ++i) {
            eng::Button* b =
                t.MakeTextButton(root->transform(), "Route " + std::to_string(i),
                                 std::to_string(i + 1), {1, 1, 1, 1}, {1, 1, 1, 1}, {100, 60});
            eng::GameObject* lock = eng::CreateUiObject(s, "Lock", b->transform());
            // Buttons and lock icons are matched by index, so one of each is added per route, in
            // the same order.
            list->levelsButtons.push_back(b);
            list->lockIcon.push_back(lock->AddComponent<eng::Image>());
        }
    });
    list->gameObject()->SetActive(true);
    // Route 1 is closed but shows no lock, because a driver is using it; route 3 is closed and
    // locked, because it lies beyond progress 2. The lock stands for progress alone.
    const bool interactable[] = {true, false, true, false};
    const bool locked[] = {false, false, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->levelsButtons[static_cast<size_t>(i)]->interactable, interactable[i]) << i;
        EXPECT_EQ(list->lockIcon[static_cast<size_t>(i)]->gameObject()->activeSelf(), locked[i])
            << i;
    }
}

}  // namespace
