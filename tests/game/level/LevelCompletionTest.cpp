// The completion of a career level in the real gameplay scene: the level timer counts real
// frames, the level controller's LevelCompeleted() runs the reward sequence, and the figures are
// read off the complete screen the player sees.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/road/CollisionsManager.h"
#include "game/road/HealthManager.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace {

struct CareerLevel {
    test::Harness h;
    test::UiDriver ui{h};
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();

    explicit CareerLevel(int level, float health) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        LevelsManager::totalSecondsElapsed = 0;
        StartLevel(h.engine(), LevelChoice::Career(level));
        h.Step(2);
        // The crashes of a drive, as the bus's health hears them; the bar drops within a second.
        if (health < 100) CollisionsManager::OnEnvCollision.Raise(100 - health);
        h.StepSeconds(1.2);
        EXPECT_FLOAT_EQ(
            h.scene().FindWithTag("Player")->GetComponent<HealthManager>()->HealthPercentAge(),
            health);
        EXPECT_TRUE(ui.Tap("Start Button"));
    }
    /// Lets the level timer count to `seconds` on its own, frame by frame.
    bool TimerReaches(int seconds) {
        return h.StepUntil([&] { return LevelsManager::totalSecondsElapsed >= seconds; },
                           seconds * 1.2 + 5) &&
               LevelsManager::totalSecondsElapsed == seconds;
    }
    std::string Row(int i) { return ui.ReadText("Row " + std::to_string(i) + " Value"); }
    int LitStars() {
        int lit = 0;
        for (int i = 0; i < 5; ++i) {
            eng::GameObject* star = h.scene().Find("Star " + std::to_string(i));
            if (star && star->GetComponent<eng::Image>()->enabled()) ++lit;
        }
        return lit;
    }
};

struct Case {
    float health;
    int seconds;
    const char *healthBonus, *timeBonus, *total;
    int stars, cash;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << "health " << c.health << " %, " << c.seconds << " s";
}

// Each side of every bonus and star boundary; one play of the level per case.
const Case kCases[] = {
    {100.0f, 239, "250", "500", "1750", 5, 1750},  // the last second of the time star
    {80.0f, 240, "250", "200", "1450", 4, 1450},   // 240 s: the smaller time bonus, no star
    {79.9f, 239, "100", "500", "1600", 4, 1600},   // 79.9 % counts as 79: no health star
    {70.0f, 419, "100", "200", "1300", 3, 1300},
    {69.99f, 420, "0", "0", "1000", 3, 1000},  // no bonus at all: three stars still
};

class LevelCompletion : public ::testing::TestWithParam<Case> {};

TEST_P(LevelCompletion, TheCompleteScreenShowsTheBonusesAndStarsEarnedOnTheTimerAndHealth) {
    const Case& c = GetParam();
    CareerLevel l(1, c.health);
    ASSERT_TRUE(l.TimerReaches(c.seconds))
        << "the timer shows " << LevelsManager::totalSecondsElapsed;
    GameManager::ins->LevelCompeleted();
    l.h.StepSeconds(8.5);  // four rows, two real seconds each, then the stars
    ASSERT_NE(l.ui.Find("Next Level Button"), nullptr) << "the sequence has finished";
    EXPECT_EQ(l.Row(0), "1000");
    EXPECT_EQ(l.Row(1), c.healthBonus);
    EXPECT_EQ(l.Row(2), c.timeBonus);
    EXPECT_EQ(l.Row(3), c.total);
    EXPECT_EQ(l.LitStars(), c.stars);
    EXPECT_EQ(l.h.prefs().GetInt(keys::totalCash, 0), c.cash);
    EXPECT_EQ(LevelsManager::totalSecondsElapsed, c.seconds) << "the timer stops with the game";
}

INSTANTIATE_TEST_SUITE_P(HealthAndTime, LevelCompletion, ::testing::ValuesIn(kCases));

}  // namespace
