/*
 * Checks the reward rules as plain functions, without a scene: the bonuses and stars for a
 * finished level, the move of the unlock pointer, and the texts for cash and loading. The bonuses
 * feed the star count, so the first test passes the results of HealthBonus and TimeBonus on to
 * StarsToShow.
 */
#include <gtest/gtest.h>

#include "game/level/LevelRewards.h"

namespace {

TEST(LevelRewards, BonusesAndStarsFollowHealthAndTime) {
    struct Case {
        float health;
        int seconds;
        // The index of the last lit star, counted from 0, so 4 means five stars. Three stars are
        // the minimum, and only the larger bonus of each kind adds one: 79.9 health with 239 s
        // pays 1000 + 100 + 500 and lights up to index 3.
        int healthBonus, timeBonus, total, lastStar;
    };
    const Case cases[] = {
        {100.0f, 100, 250, 500, 1750, 4},  // both bonuses: five stars
        {80.0f, 239, 250, 500, 1750, 4},  {79.9f, 239, 100, 500, 1600, 3},  // 79.9 truncates to 79
        {70.0f, 240, 100, 200, 1300, 2},  {69.99f, 419, 0, 200, 1200, 2},
        {85.0f, 420, 250, 0, 1250, 3},    {0.0f, 5000, 0, 0, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", " << c.seconds << " s");
        const int hb = rewards::HealthBonus(c.health);
        const int tb = rewards::TimeBonus(c.seconds);
        EXPECT_EQ(hb, c.healthBonus);
        EXPECT_EQ(tb, c.timeBonus);
        EXPECT_EQ(rewards::kCompletionReward + hb + tb, c.total);
        EXPECT_EQ(rewards::StarsToShow(hb, tb), c.lastStar);
    }
}

TEST(LevelRewards, UnlockPointerMovesOnlyForTheNewestRealLevel) {
    struct Case {
        int pointer, completed;
        bool fake;
        int expected;
    };
    const Case cases[] = {
        {3, 3, false, 4},     // the newest unlocked level opens the next
        {5, 2, false, 5},     // an older level changes nothing
        {3, 3, true, 3},      // a temporarily unlocked level never moves it
        {19, 19, false, 19},  // the last level keeps it at the last index
        {0, 0, false, 1},
    };
    // The 19 passed here is the last level index, which caps the pointer.
    for (const Case& c : cases)
        EXPECT_EQ(rewards::NextUnlockPointer(c.pointer, c.completed, c.fake, 19), c.expected)
            << c.pointer << " " << c.completed << " " << c.fake;
}

TEST(LevelRewards, BalanceTextsAndTheLoadingBar) {
    EXPECT_EQ(rewards::LedgerText(0), "0 $");
    EXPECT_EQ(rewards::PlainCashText(0), "0$");
    EXPECT_EQ(rewards::LedgerText(1750), "1750 $");
    EXPECT_EQ(rewards::LoadingPercent(rewards::LoadingFill(0.0f)), "10%");
    EXPECT_EQ(rewards::LoadingPercent(rewards::LoadingFill(0.9f)), "100%");
    EXPECT_EQ(rewards::LoadingPercent(rewards::LoadingFill(1.0f)), "100%");
    // A fill of 0 prints as 0%, so the 10% shown at the start comes from LoadingFill and not from
    // the formatting.
    EXPECT_EQ(rewards::LoadingPercent(0.0f), "0%");
}

}  // namespace
