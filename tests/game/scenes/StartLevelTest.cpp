// The one way a level starts: choose, load, press start.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/level/TicketScreen.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"

namespace {

// A booted game without an event log and with a freshly reset catalogue. Member initialisers run
// before the constructor body, so the reset is done by the time BootGame runs.
struct Boot {
    test::Harness h;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    Boot() { BootGame(h.engine(), nullptr, eng::AudioOutput::Null); }
    // A missing ticket screen or canvas counts as not up, so callers need no null checks of their
    // own.
    bool StartScreenUp() {
        auto* ticket = h.scene().FindObjectOfType<TicketScreen>(true);
        return ticket && ticket->ticketSellingCanvas && ticket->ticketSellingCanvas->activeSelf();
    }
};

TEST(StartLevel, PressingStartRunsTheChosenCareerLevelInItsEnvironment) {
    struct Case {
        int level;
        StartPress press;
        bool routeRuns;
    };
    // One case for each kind of start: level 3 is started by the caller, level 7 waits for the
    // player.
    for (const Case c : {Case{3, StartPress::Now, true}, Case{7, StartPress::Player, false}}) {
        SCOPED_TRACE(c.level);
        Boot b;
        ASSERT_TRUE(StartLevel(b.h.engine(), LevelChoice::Career(c.level), c.press));
        // Read without a step in between: StartLevel has already loaded the scene when it returns.
        EXPECT_EQ(b.h.scene().name(),
                  SceneNameOf(b.catalogue.allLevels[static_cast<size_t>(c.level)].environmentType));
        // The level is set up (and started when pressed) before its first frame.
        ASSERT_NE(LevelsManager::ins, nullptr);
        EXPECT_EQ(LevelsManager::ins->enabled(), c.routeRuns);
        EXPECT_EQ(b.StartScreenUp(), !c.routeRuns);
        b.h.Step(2);
        EXPECT_EQ(b.catalogue.gameMode, GameMode::Career);
        EXPECT_EQ(b.catalogue.selectedLevel, c.level);
        ASSERT_NE(GameManager::ins, nullptr);
        EXPECT_EQ(GameManager::ins->currentLevel, c.level);
        ASSERT_NE(LevelsManager::ins, nullptr);
        // The same two checks as before the first frame, now after two frames, so that nothing run
        // in those frames undoes the start or the waiting.
        EXPECT_EQ(LevelsManager::ins->enabled(), c.routeRuns);
        EXPECT_EQ(b.StartScreenUp(), !c.routeRuns)
            << "the player presses start unless the caller did";
    }
}

TEST(StartLevel, FreeRideDrivesInTheVillageSceneWithoutARoute) {
    Boot b;
    ASSERT_TRUE(StartLevel(b.h.engine(), LevelChoice::FreeRide(), StartPress::Now));
    EXPECT_EQ(b.h.scene().name(), "Day_City_Village");
    b.h.Step(2);
    EXPECT_EQ(b.catalogue.gameMode, GameMode::FreeRide);
    ASSERT_NE(LevelsManager::ins, nullptr);
    // The manager exists but stays off even with StartPress::Now, because a free ride has no route
    // to run.
    EXPECT_FALSE(LevelsManager::ins->enabled());
}

TEST(StartLevel, AnUnknownLevelLeavesTheRunningSceneAlone) {
    Boot b;
    ASSERT_TRUE(StartLevel(b.h.engine(), LevelChoice::Career(2)));
    // Both values lie just outside the career indices 0 to 19, one on each side.
    for (int bad : {-1, 20}) {
        EXPECT_FALSE(StartLevel(b.h.engine(), LevelChoice::Career(bad), StartPress::Now));
        // StartLevel has to refuse before it writes the choice; a late refusal would leave -1 or
        // 20 selected while level 2 is running.
        EXPECT_EQ(b.catalogue.selectedLevel, 2) << "nothing of the bad choice was written";
        EXPECT_EQ(b.h.scene().name(), SceneNameOf(b.catalogue.allLevels[2].environmentType));
    }
}

}  // namespace
