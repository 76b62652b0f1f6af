/*
 * Plays whole career levels and a free ride through the real menu, level and loading scenes, and
 * checks what the player is paid, which level opens next, which scene follows and which analytics
 * events are logged. `Game` boots the engine on its own preferences file and an in-memory event
 * log, so each case starts with no saved cash or progress. A test sets the preferences it needs,
 * starts a level through the menu or with `StartLevel`, and completes it with the J shortcut. The
 * outcome is then read from the screen texts, the preferences and the log, and in two tests from a
 * second `Preferences` opened on the same file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/DataAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BusSelection.h"
#include "game/core/CashManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/platform/Analytics.h"
#include "game/scenes/GameBoot.h"
#include "packages/analytics/EventLog.h"
#include "tests/game/scenes/MenuWalk.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace {

/// Notes what a text showed at the end of every frame it lived through.
struct TextRecorder : eng::Behaviour {
    // Borrowed from the test: it must be set before the first LateUpdate, which uses it unchecked,
    // and outlive the component.
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override { seen->push_back(gameObject()->GetComponent<eng::Text>()->text); }
};

std::string TextOf(const eng::Ref<eng::Text>& t) {
    return t ? t->text : "<none>";
}

// Member order matters: members go in reverse, so the harness is destroyed before the directory
// that holds its preferences file.
struct Game {
    test::TempDir dir;
    test::Harness h;
    test::UiDriver ui{h};
    pkg::analytics::MemoryEventLog events;
    // Reset as a member initialiser, so the catalogue is fresh before the constructor body boots
    // the game.
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();

    Game() {
        // Chosen before the boot, so the game reads and writes this file from its first preference
        // access.
        h.UsePreferencesFile(dir.File("prefs.sqlite"));
        BootGame(h.engine(), &events, eng::AudioOutput::Null);
        test::FreshMenuRun();
        // Static, so seconds from an earlier test in the same process would otherwise count
        // towards this one.
        LevelsManager::totalSecondsElapsed = 0;
    }
    // The body runs before the members are destroyed, so analytics lets go of `events` while it
    // still exists.
    ~Game() { Analytics::Install(nullptr); }
    // Steps the game until the scene is current; false if that takes longer than `seconds`.
    bool InScene(std::string_view name, double seconds = 5) {
        return h.StepUntil([&] { return h.scene().name() == name; }, seconds);
    }
    /// Picks the level on the menu and presses start; the level's intro then plays, and with
    /// `skipIntro` it is skipped as a player in a hurry does.
    void StartLevelFromMenu(int index, bool skipIntro = true) {
        ASSERT_TRUE(test::StartFromMenu(h, ui, index));
        // The scene depends on the level's environment type, so its name is looked up in the
        // catalogue rather than fixed here.
        ASSERT_TRUE(
            InScene(SceneNameOf(catalogue.allLevels[static_cast<size_t>(index)].environmentType)));
        h.Step(2);
        ASSERT_NE(GameManager::ins, nullptr);
        EXPECT_EQ(TextOf(h.scene().Find("Start Level Text")->GetComponent<eng::Text>()),
                  StartScreenLevelText(index));
        ASSERT_TRUE(ui.Tap("Start Button"));
        EXPECT_FALSE(Shown("Start Screen"));
        if (!skipIntro) return;
        h.Step();
        ASSERT_TRUE(ui.Tap("Skip Button"));
    }
    // Completes the level by the keyboard shortcut: one frame with the key down, one with it up.
    void PressJ() {
        h.input().QueueKey(eng::KeyCode::J, true);
        h.Step();
        h.input().QueueKey(eng::KeyCode::J, false);
        h.Step();
    }
    // Finds active objects only; a hidden one needs `Find(name, true)`, as the leaving-early test
    // uses for its button.
    bool Shown(std::string_view name) { return h.scene().Find(name) != nullptr; }
};

TEST(LevelFlow, MenuToCareerLevelCompletesWithRewardsCreditsCashAndUnlocksTheNextLevel) {
    Game g;
    // The pointer equals the level about to be played, which is the case where completing it opens
    // the next one.
    g.h.prefs().SetInt(keys::currentUnlockedLevel, 1);
    g.h.prefs().SetInt(keys::totalCash, 300);
    g.StartLevelFromMenu(1, false);
    // A start from the menu flies the level's intro over the hidden screens; skip it.
    g.h.Step();
    EXPECT_FALSE(g.Shown("HUD"));
    ASSERT_TRUE(g.ui.Tap("Skip Button"));
    GameManager& gm = *GameManager::ins;
    EXPECT_EQ(g.catalogue.gameMode, GameMode::Career);
    EXPECT_EQ(gm.currentLevel, 1);
    // Levels are counted from 0 inside and from 1 on screen: index 1 reads "Level No: 2", while
    // the events keep the index.
    EXPECT_EQ(TextOf(gm.levelText), "Level No: 2");
    EXPECT_EQ(TextOf(gm.cashText), "300$");
    EXPECT_TRUE(g.Shown("HUD"));
    EXPECT_FALSE(g.Shown("Pause Screen"));
    EXPECT_TRUE(g.events.Saw("Playing_Career_Mode_Levelno_1"));

    g.PressJ();
    EXPECT_TRUE(g.Shown("Level Complete Screen"));
    EXPECT_FALSE(g.Shown("Gameplay Canvas"));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Unhurt and quick: the full health and time bonuses.
    EXPECT_EQ(TextOf(gm.rewardTexts[0]), "1000");
    // The last row is the total: 1000 + 250 + 500 = 1750. Added to the 300 saved above, that makes
    // 2050.
    EXPECT_EQ(TextOf(gm.rewardTexts[1]), "250");
    EXPECT_EQ(TextOf(gm.rewardTexts[2]), "500");
    EXPECT_EQ(TextOf(gm.rewardTexts[3]), "1750");
    EXPECT_EQ(g.h.prefs().GetInt(keys::totalCash), 2050);
    EXPECT_EQ(g.h.prefs().GetInt(keys::currentUnlockedLevel), 2);
    EXPECT_TRUE(gm.nextLevelButton->interactable);
    EXPECT_TRUE(g.events.Saw("Level_Compeleted_1"));
    EXPECT_TRUE(g.events.Saw("Total_Reward_Earned_By_User_1750"));
    EXPECT_FALSE(g.Shown("Next Level Button")) << "buttons wait until the rows have shown";

    // The time scale is 0 here, so the rows must run on real time; 4 x 2 = 8 seconds, with half a
    // second to spare.
    g.h.StepSeconds(8.5);  // four rows, two real seconds each
    EXPECT_TRUE(g.Shown("Next Level Button"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(gm.stars[static_cast<size_t>(i)]->enabled()) << "star " << i;

    g.h.engine().application().NotifyQuit();
    // A second reader on the same file sees only what was really written, not values the running
    // game holds in memory.
    eng::Preferences reopened(g.dir.File("prefs.sqlite"));
    EXPECT_EQ(reopened.GetInt(keys::totalCash), 2050) << "the reward must be on disk";
    EXPECT_EQ(reopened.GetInt(keys::currentUnlockedLevel), 2);

    ASSERT_TRUE(g.ui.Tap("Next Level Button"));
    ASSERT_TRUE(g.InScene("MainMenu"));
    g.h.Step();
    // Only the next-level way out is expected to set this flag; the ways out in the test below
    // leave it false.
    EXPECT_TRUE(GameManager::levelCompeleted);
    EXPECT_TRUE(g.Shown("Level Selection")) << "the menu opens on the levels after next-level";
    EXPECT_FALSE(g.Shown("Career Screen"));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(LevelFlow, LeavingEarlyKeepsTheRewardAndEachWayOutLoadsItsScene) {
    struct Case {
        const char* button;  // pressed on the complete or pause screen
        bool pauseFirst;
        const char* scene;
        bool levelCompeleted;
    };
    // Leaving from the complete screen pays 1750, from the pause screen nothing; none of the four
    // counts as going on to the next level.
    const Case cases[] = {
        {"Complete Home Button", false, "MainMenu", false},
        {"Complete Restart Button", false, "Day_City", false},
        {"Main Menu Button", true, "MainMenu", false},
        {"Restart Button", true, "Day_City", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Game g;
        g.StartLevelFromMenu(0);
        if (c.pauseFirst) {
            ASSERT_TRUE(g.ui.Tap("Pause Button"));
            EXPECT_TRUE(g.Shown("Pause Screen"));
            EXPECT_EQ(eng::Time::timeScale(), 0.0f);
            EXPECT_EQ(TextOf(GameManager::ins->cashText), "0 $")
                << "the pause screen copies the ledger's form";
            EXPECT_TRUE(g.events.Saw("Game_Paused"));
            ASSERT_TRUE(g.ui.Tap(c.button));
        } else {
            // Half a second into the reward sequence: the first row shows, the total does not,
            // and the screen's buttons are still hidden, so the way out is pressed in code.
            g.PressJ();
            g.h.StepSeconds(0.5);
            EXPECT_TRUE(g.Shown("Row 0"));
            EXPECT_FALSE(g.Shown("Row 3")) << "the sequence must still be running";
            eng::GameObject* button = g.h.scene().Find(c.button, true);
            ASSERT_NE(button, nullptr);
            ASSERT_FALSE(button->activeInHierarchy());
            button->GetComponent<eng::Button>()->onClick.Invoke();
        }
        const int cash = g.h.prefs().GetInt(keys::totalCash);
        // Read before the scene changes, so the later checks can show that loading neither loses
        // the reward nor pays it twice.
        EXPECT_EQ(cash, c.pauseFirst ? 0 : 1750)
            << "the reward is the player's as soon as the screen opens";
        // The loading screen shows 100 % only in the frame the new scene is ready to switch in.
        auto* percent = g.h.scene().Find("Loading Percent");
        ASSERT_NE(percent, nullptr);
        std::vector<std::string> shown;
        percent->AddComponent<TextRecorder>()->seen = &shown;
        const eng::Ref<eng::GameObject> oldScreen(percent);  // null once the old scene is gone
        // Ends once the old scene has destroyed the text, so the last entry in `shown` is the last
        // frame it lived through.
        g.h.StepUntil([&] { return !oldScreen; }, 5);
        // Two entries at least, so that the loop below has an earlier frame to check besides the
        // final "100%".
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back(), "100%");
        for (size_t i = 0; i + 1 < shown.size(); ++i)
            EXPECT_NE(shown[i], "100%") << "too early, frame " << i;
        EXPECT_TRUE(g.InScene(c.scene));
        EXPECT_EQ(GameManager::levelCompeleted, c.levelCompeleted);
        EXPECT_EQ(g.h.prefs().GetInt(keys::totalCash), cash);
        g.h.engine().application().NotifyQuit();
        EXPECT_EQ(eng::Preferences(g.dir.File("prefs.sqlite")).GetInt(keys::totalCash), cash)
            << "and on disk";
    }
}

TEST(LevelFlow, OlderFakeAndLastLevelsPayButLeaveThePointer) {
    struct Case {
        int level, pointer;
        bool fake;
        int expectedPointer;
        bool nextInteractable;
    };
    // In turn: level 0 replayed with the pointer already at 5, a fake start of the level the
    // pointer is on, and the last level (index 19), the only one with no next level to offer.
    const Case cases[] = {
        {0, 5, false, 5, true}, {3, 3, true, 3, true}, {19, 19, false, 19, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Game g;
        g.h.prefs().SetInt(keys::currentUnlockedLevel, c.pointer);
        // Started directly rather than from the menu, so no intro has to be skipped between the
        // start button and the shortcut.
        StartLevel(g.h.engine(), LevelChoice{GameMode::Career, c.level, c.fake});
        g.h.Step(2);
        ASSERT_TRUE(g.ui.Tap("Start Button"));
        g.PressJ();
        EXPECT_EQ(g.h.prefs().GetInt(keys::totalCash), 1750);
        EXPECT_EQ(g.h.prefs().GetInt(keys::currentUnlockedLevel), c.expectedPointer);
        EXPECT_EQ(GameManager::ins->nextLevelButton->interactable, c.nextInteractable);
    }
}

TEST(LevelFlow, FreeRideHidesTheRouteAndTheTimeEventCountsWholeMinutes) {
    Game g;
    ASSERT_TRUE(test::EnterMenu(g.h, g.ui));
    ASSERT_TRUE(g.ui.Tap("Play Button"));
    ASSERT_TRUE(g.ui.Tap("Free Ride Button"));
    ASSERT_TRUE(g.InScene("Day_City_Village"));
    g.h.Step(2);
    EXPECT_TRUE(g.events.Saw("Playing_Free_Ride_Mode"));
    EXPECT_FALSE(g.Shown("Levels"));
    EXPECT_FALSE(g.Shown("PathRenderer"));
    EXPECT_FALSE(g.Shown("Timer"));
    EXPECT_EQ(TextOf(GameManager::ins->levelText), "FREE RIDE")
        << "the level pill names the mode, never empty";
    EXPECT_TRUE(g.Shown("Level Text"));

    g.h.engine().application().NotifyPause(true);
    EXPECT_TRUE(g.events.Saw("Game_Minimized"));
    g.h.engine().application().NotifyPause(false);
    EXPECT_EQ(std::count(g.events.events.begin(), g.events.events.end(), "Game_Minimized"), 1)
        << "nothing is logged on the way back";

    // One second short of four minutes: 239 / 60 is 3.98, and the event must say 3, so the minutes
    // are cut, not rounded.
    LevelsManager::totalSecondsElapsed = 239;
    // Set to the selected level, the state in which a career completion would move the pointer;
    // staying put therefore shows that the mode prevents it.
    g.h.prefs().SetInt(keys::currentUnlockedLevel, g.catalogue.selectedLevel);
    g.PressJ();
    EXPECT_TRUE(g.Shown("Level Complete Screen")) << "the shortcut completes free ride too";
    EXPECT_EQ(g.h.prefs().GetInt(keys::currentUnlockedLevel), g.catalogue.selectedLevel)
        << "but free ride never opens a career level";
    EXPECT_TRUE(g.events.Saw("Total_Time_For_LevelNo_0 in_seconds_3"));
    EXPECT_TRUE(g.events.Saw("Health_Remaining_For_LevelNo_0 = 100"));
    EXPECT_EQ(TextOf(GameManager::ins->rewardTexts[2]), "500");
    g.h.engine().application().NotifyQuit();
    EXPECT_TRUE(g.events.Saw("Game_Exited"));
}

}  // namespace
