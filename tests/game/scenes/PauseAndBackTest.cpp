/*
 * Plays the booted game through key presses, taps and application notices, and checks how it
 * pauses, resumes, quits and guards locked levels. Each test builds its own Game, brings it into a
 * level or the main menu, acts, and then compares the objects on screen, the time scale, the level
 * timer and the recorded events. The timer, the time scale and the listener volume are static and
 * outlive a single Game, so the constructor resets the state that a test starts from. States are
 * read after the harness has stepped, since a queued key or notice needs a frame to take effect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Time.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/platform/Analytics.h"
#include "game/scenes/GameBoot.h"
#include "packages/analytics/EventLog.h"
#include "tests/game/scenes/MenuWalk.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace {

/// The booted game with a preference file, started in the main menu or in a level.
struct Game {
    // Declared first and so destroyed last: the folder outlives the harness that keeps its
    // preference file there.
    test::TempDir dir;
    test::Harness h;
    test::UiDriver ui{h};
    // Declared after `h` and so destroyed before it, which is why the destructor has to detach it
    // first.
    pkg::analytics::MemoryEventLog events;

    Game() {
        // Set before BootGame, so the game already boots on this test's own store.
        h.UsePreferencesFile(dir.File("prefs.sqlite"));
        BootGame(h.engine(), &events, eng::AudioOutput::Null);
        // The catalogue and the statics below belong to the process, not to a Game; without this
        // reset a case would start with the level choice and timer of the one before.
        eng::DataAssets::Reset<LevelDataContainer>();
        test::FreshMenuRun();
        LevelsManager::totalSecondsElapsed = 0;
    }
    // The destructor body runs before the members go, so the analytics let go of `events` while it
    // still exists.
    ~Game() { Analytics::Install(nullptr); }

    /// Career level `index` with its start button pressed, the route running for `seconds`.
    void PlayLevel(int index, double seconds = 2.5) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
        // Playing or the timer again where they depend on it.
        ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::Career(index), StartPress::Now));
        ASSERT_TRUE(
            h.StepUntil([] { return LevelsManager::ins && LevelsManager::ins->enabled(); }, 5));
        // Counted from the moment the route is enabled; the default of 2.5 leaves room for the
        // timer to reach 2 whole seconds.
        h.StepSeconds(seconds);
    }
    void OpenMenu() { ASSERT_TRUE(test::EnterMenu(h, ui)); }
    // Down and up each get their own frame, so the game sees one full press and the next call
    // counts as a new one.
    void Press(eng::KeyCode key) {
        h.input().QueueKey(key, true);
        h.Step();
        h.input().QueueKey(key, false);
        h.Step();
    }
    bool Shown(std::string_view name) { return h.scene().Find(name) != nullptr; }
    // Wants all three signs at once. Paused and Playing are not opposites: with the pause panel up
    // and the HUD still there, both are false.
    bool Paused() { return Shown("Pause Screen") && !Shown("HUD") && eng::Time::timeScale() == 0; }
    bool Playing() { return !Shown("Pause Screen") && Shown("HUD") && eng::Time::timeScale() == 1; }
    long Count(std::string_view event) const {
        return std::count(events.events.begin(), events.events.end(), event);
    }
};

TEST(PauseAndBack, EscapeAndThePauseButtonsPauseAndResumeTheSameWayAndTheTimerStandsMeanwhile) {
    enum class Way { Escape, Button };
    // Three of the four pairs, enough for Escape and the button each to pause once and to resume
    // once.
    struct Case {
        Way pause, resume;
    } cases[] = {
        {Way::Escape, Way::Escape}, {Way::Escape, Way::Button}, {Way::Button, Way::Escape}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pause by " << (c.pause == Way::Escape ? "Escape" : "button")
                     << ", resume by " << (c.resume == Way::Escape ? "Escape" : "button"));
        // A new Game for each pair starts with an empty event log, so the counts of 1 below hold
        // for every pair.
        Game g;
        g.PlayLevel(0);
        ASSERT_TRUE(g.Playing());
        if (c.pause == Way::Escape)
            g.Press(eng::KeyCode::Escape);
        else
            ASSERT_TRUE(g.ui.Tap("Pause Button"));
        EXPECT_TRUE(g.Paused());
        EXPECT_EQ(eng::AudioListener::volume, 0);
        EXPECT_EQ(g.Count("Game_Paused"), 1);
        // Read after the pause has taken hold, so a second counted just before it is not taken for
        // a running timer.
        const int timer = LevelsManager::totalSecondsElapsed;
        g.h.StepSeconds(3);
        EXPECT_EQ(LevelsManager::totalSecondsElapsed, timer)
            << "the level timer stands while paused";
        if (c.resume == Way::Escape)
            g.Press(eng::KeyCode::Escape);
        else
            ASSERT_TRUE(g.ui.Tap("Resume Button"));
        EXPECT_TRUE(g.Playing());
        EXPECT_EQ(eng::AudioListener::volume, 1);
        EXPECT_EQ(g.Count("Game_Resumed"), 1);
        // Escape both opens and closes the panel, so a resume that paused again at once would show
        // here as a count of 2.
        EXPECT_EQ(g.Count("Game_Paused"), 1) << "one press, one pause";
        // Slightly over two seconds, so two whole ones fit: a timer that stood at 2 must now read
        // at least 4.
        g.h.StepSeconds(2.1);
        EXPECT_GE(LevelsManager::totalSecondsElapsed, timer + 2);
    }
}

TEST(PauseAndBack, EscapeDoesNotPauseBehindTheStartScreenOrOverTheCompleteScreen) {
    Game g;
    // StartPress::Player leaves the start button to the player, so the start screen is still up
    // when Escape comes.
    ASSERT_TRUE(StartLevel(g.h.engine(), LevelChoice::Career(0), StartPress::Player));
    g.h.Step(2);
    ASSERT_TRUE(g.Shown("Start Screen"));
    g.Press(eng::KeyCode::Escape);
    EXPECT_FALSE(g.Shown("Pause Screen"))
        << "a pause panel under the start screen would freeze it unseen";
    EXPECT_EQ(eng::Time::timeScale(), 1);

    ASSERT_TRUE(g.ui.Tap("Start Button"));
    g.h.Step(2);
    // Completes the level directly instead of driving the route; only the screen that follows
    // matters here.
    GameManager::ins->LevelCompeleted();
    g.h.Step();
    ASSERT_TRUE(g.Shown("Level Complete Screen"));
    g.Press(eng::KeyCode::Escape);
    EXPECT_FALSE(g.Shown("Pause Screen"));
    EXPECT_TRUE(g.Shown("Level Complete Screen"));
    // The log covers both presses of Escape, the one behind the start screen and the one over the
    // complete screen.
    EXPECT_EQ(g.Count("Game_Paused"), 0);
}

TEST(PauseAndBack, EscapeOnThePausePanelAfterRestartDoesNotResumeTheLeavingLevel) {
    Game g;
    g.PlayLevel(0);
    g.Press(eng::KeyCode::Escape);
    ASSERT_TRUE(g.Paused());
    ASSERT_TRUE(g.ui.Tap("Restart Button"));
    ASSERT_TRUE(g.Shown("Loading"));
    // Queues the key down and steps a single frame, unlike Press with its two, so the checks read
    // the level while it is still leaving.
    g.h.input().QueueKey(eng::KeyCode::Escape, true);
    g.h.Step();
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the level stays paused on its way out";
    EXPECT_EQ(g.Count("Game_Resumed"), 0);
}

TEST(PauseAndBack, AMinimisedGameRunsNoGameTimeSoTheLevelTimerStands) {
    Game g;
    g.PlayLevel(0);
    const int timer = LevelsManager::totalSecondsElapsed;
    // Shows that the timer was running; a timer stuck at 0 would pass the comparison below for the
    // wrong reason.
    ASSERT_GE(timer, 2);
    const float gameTime = eng::Time::time();
    auto& app = g.h.engine().application();
    // A minimised window is often hidden too: the game hears of the background once.
    app.NotifyPause(true);
    app.NotifyPause(true);
    EXPECT_EQ(g.Count("Game_Minimized"), 1);
    g.h.StepSeconds(10);
    EXPECT_EQ(LevelsManager::totalSecondsElapsed, timer);
    EXPECT_EQ(eng::Time::time(), gameTime);
    // Minimising stops time without the pause panel: Playing still wants a time scale of 1 and the
    // HUD.
    EXPECT_TRUE(g.Playing()) << "coming back finds the level as it was left";
    app.NotifyPause(false);
    g.h.StepSeconds(2.1);
    EXPECT_GE(LevelsManager::totalSecondsElapsed, timer + 2);
    EXPECT_GT(eng::Time::time(), gameTime + 2);
}

TEST(PauseAndBack, LeavingTheWindowForAnotherOpensThePausePanel) {
    Game g;
    g.PlayLevel(0);
    auto& app = g.h.engine().application();
    // Losing focus is a separate notice from NotifyPause: it opens the panel, and getting the
    // focus back does not close it.
    app.NotifyFocus(false);
    g.h.Step();
    EXPECT_TRUE(g.Paused());
    app.NotifyFocus(true);
    g.h.Step();
    EXPECT_TRUE(g.Paused()) << "the player resumes when ready";
    g.Press(eng::KeyCode::Escape);
    EXPECT_TRUE(g.Playing());
}

TEST(MenuBack, EscapeAsksToQuitAndEscapeAgainOrNoClosesTheQuestion) {
    Game g;
    g.OpenMenu();
    EXPECT_FALSE(g.Shown("Exit Panel"));
    g.Press(eng::KeyCode::Escape);
    EXPECT_TRUE(g.Shown("Exit Panel"));
    g.Press(eng::KeyCode::Escape);
    EXPECT_FALSE(g.Shown("Exit Panel"));
    // The button opens the same panel as Escape, so both ways in and both ways out are covered.
    ASSERT_TRUE(g.ui.Tap("Quit Button"));
    EXPECT_TRUE(g.Shown("Exit Panel"));
    ASSERT_TRUE(g.ui.Tap("Exit No Button"));
    EXPECT_FALSE(g.Shown("Exit Panel"));
    EXPECT_FALSE(g.h.engine().application().quitRequested());
    EXPECT_EQ(g.h.scene().name(), "MainMenu");
}

TEST(MenuBack, YesQuitsAndTheStoreIsWrittenOnTheWayOut) {
    Game g;
    g.OpenMenu();
    eng::PlayerPrefs::SetInt(keys::totalCash, 4321);  // in memory only, so far
    g.Press(eng::KeyCode::Escape);
    ASSERT_TRUE(g.ui.Tap("Exit Yes Button"));
    auto& app = g.h.engine().application();
    EXPECT_TRUE(app.quitRequested());
    app.NotifyQuit();  // what the main loop does once it has stopped
    // A second store opened on the same file sees only what was written to disk, so the value
    // cannot come from the game's memory.
    eng::Preferences onDisk(g.dir.File("prefs.sqlite"));
    EXPECT_EQ(onDisk.GetInt(keys::totalCash, 0), 4321);
}

TEST(MenuLocks, ALockedLevelWaitsForItsAdvertAndAnOpenOneStarts) {
    struct Case {
        int unlocked, pressed;  // 0-based level indices
        // True when the pressed level itself is to start, which holds where `pressed` is not above
        // `unlocked`; otherwise the level at `unlocked` starts.
        bool starts;
    } cases[] = {
        {0, 1, false}, {1, 4, false}, {0, 19, false}, {1, 1, true}, {0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "unlocked up to " << c.unlocked << ", pressed " << c.pressed);
        Game g;
        // Written before the menu opens, so the level grid is built with this progress.
        g.h.prefs().SetInt(keys::currentUnlockedLevel, c.unlocked);
        g.OpenMenu();
        ASSERT_TRUE(test::OpenLevels(g.h, g.ui));
        // Button names count from 1 and the indices from 0: index 4 is "Level Button 5".
        ASSERT_TRUE(g.ui.Tap("Level Button " + std::to_string(c.pressed + 1)));
        eng::GameObject* button = g.h.scene().Find("Level Button " + std::to_string(c.pressed + 1));
        EXPECT_EQ(button->transform()->Find("Watch To Unlock") != nullptr, !c.starts)
            << "a locked level carries the advert badge";
        g.h.StepSeconds(3);  // the chosen level's route is drawn by now
        ASSERT_TRUE(g.ui.Tap("Play Level Button"));
        if (c.starts) {
            EXPECT_TRUE(g.h.StepUntil([&] { return g.h.scene().name() != "MainMenu"; }, 5));
            g.h.Step(2);
            // Without a GameManager the value is -1, which matches no level, so the check fails
            // instead of reading through null.
            EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, c.pressed);
            continue;
        }
        // No advert was watched: play still offers the newest open level, never the locked one.
        EXPECT_TRUE(g.h.StepUntil([&] { return g.h.scene().name() != "MainMenu"; }, 5));
        g.h.Step(2);
        // For {1, 4} the tap goes to "Level Button 5", yet the level that starts has index 1.
        EXPECT_EQ(GameManager::ins ? GameManager::ins->currentLevel : -1, c.unlocked);
    }
}

}  // namespace
