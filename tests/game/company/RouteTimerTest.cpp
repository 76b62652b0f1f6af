// The drivers' route timers on the real drivers screen: frame time in the menu, the time away in
// the background, the device clock across a level or a relaunch, the pending earnings and the
// collect button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/platform/Analytics.h"
#include "packages/analytics/EventLog.h"
#include "tests/game/company/MenuFixture.h"

namespace {

using test::Menu;

TEST(RouteTimerLabel, ShowsMinutesAndSecondsNeverBelowZero) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{3725, "02:05"}, {5400, "30:00"},  {59.9f, "00:59"},
                 {0, "00:00"},    {-4.5f, "00:00"}, {600, "10:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimerForLevel::FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST(RouteTimers, BackgroundTimeCountsTowardTheRoute) {
    Menu m("", [] { Menu::UnlockAll(); });
    m.route(0).TotalTime = 120;
    ASSERT_TRUE(m.Send(0, 0));
    m.h.StepSeconds(10);
    m.Away(30);
    const double start = m.h.engine().time().realtimeSinceStartup;
    ASSERT_TRUE(m.h.StepUntil([&] { return !m.route(0).IsRunning; }, 200));
    // 120 s less 30 s away: 90 s of foreground time, 10 of them before the stay away.
    EXPECT_NEAR(m.h.engine().time().realtimeSinceStartup - start, 80.0, 0.25);
    const int reward = m.route(0).RewardAmount;  // Sam earns at the lowest class
    EXPECT_EQ(m.tm().rewardToBeCollected, reward);
    m.h.Step();
    EXPECT_TRUE(m.tm().collectRewardButton.Get()->activeSelf());
    // The button says what it pays.
    ASSERT_TRUE(m.tm().collectRewardText);
    EXPECT_EQ(m.tm().collectRewardText->text, "COLLECT " + std::to_string(reward) + "$");
}

TEST(RouteTimers, LongStayAwayFinishesAtTheReturnAndLeavesOtherRoutesAlone) {
    Menu m("", [] {
        Menu::UnlockAll();
        Menu::Hire(4);
    });
    m.route(2).TotalTime = 60;
    ASSERT_TRUE(m.Send(4, 2));  // Lars: High profit
    m.h.Step();
    ASSERT_TRUE(m.card(4).driversScriptableObj->status == DriversScriptableObj::Status::OnRoute);
    m.Away(500);
    EXPECT_FALSE(m.route(2).IsRunning);
    EXPECT_EQ(m.tm().rewardToBeCollected, 3 * m.route(2).RewardAmount);
    EXPECT_TRUE(m.card(4).driversScriptableObj->status == DriversScriptableObj::Status::Available);
    // Finished and never-sent routes take no away time and pay nothing.
    for (int level : {0, 1, 2, 5}) {
        EXPECT_FALSE(m.route(level).IsRunning) << level;
        EXPECT_LE(m.route(level).RemainingTime, 0) << level;
    }
    m.h.Step();
    EXPECT_TRUE(m.tm().collectRewardButton.Get()->activeSelf());
}

TEST(RouteTimers, TwoRoutesEndingTogetherArePaidByOneCollect) {
    Menu m("", [] {
        Menu::UnlockAll();
        Menu::Hire(2);
        eng::PlayerPrefs::SetInt(keys::totalCash, 100);
    });
    m.route(0).TotalTime = 5;
    m.route(1).TotalTime = 5;
    ASSERT_TRUE(m.Send(0, 0));
    ASSERT_TRUE(m.Send(2, 1));  // Kofi: Medium
    m.h.StepSeconds(6);
    const int owed = m.route(0).RewardAmount + 2 * m.route(1).RewardAmount;
    EXPECT_EQ(m.tm().rewardToBeCollected, owed);
    ASSERT_TRUE(m.ui.Tap("Collect Reward Button"));
    m.h.Step();
    EXPECT_EQ(CashManager::Balance(), 100 + owed);
    EXPECT_FALSE(m.tm().collectRewardButton.Get()->activeSelf());
    m.tm().BTNCollectAmount();
    EXPECT_EQ(CashManager::Balance(), 100 + owed) << "a second collect pays nothing";
}

TEST(RouteTimers, RouteButtonWaitsForTheRouteAndADriverTakesOneRouteAtATime) {
    Menu m("", [] { Menu::UnlockAll(); });
    m.route(3).TotalTime = 20;
    ASSERT_TRUE(m.Send(0, 3));
    m.h.Step();
    eng::Button* button = m.route(3).levelButton.Get();
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(m.route(3).timerText.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(m.Send(0, 4)) << "Sam is still out on route 4";
    EXPECT_FALSE(m.route(4).IsRunning);
    m.h.StepSeconds(21);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(m.route(3).timerText.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(m.Send(0, 4));
}

TEST(RouteTimers, LockedRoutesTakeNoDriver) {
    Menu m;  // a fresh player: only route 1 is open
    EXPECT_FALSE(m.Send(0, 1));
    EXPECT_FALSE(m.route(1).IsRunning);
    EXPECT_FALSE(m.route(1).levelButton.Get()->interactable);
    EXPECT_TRUE(m.Send(0, 0));
}

TEST(RouteTimers, RunOnDeviceTimeWhileTheMenuIsAwayAndKeepUncollectedEarnings) {
    Menu m("", [] { Menu::UnlockAll(); });
    ASSERT_TRUE(m.Send(0, 0));
    const float total = m.route(0).TotalTime;
    // A level (or a closed game) of 100 s: the menu is gone meanwhile.
    m.h.Load("Level", [](eng::Scene&) {});
    m.clock += 100;
    m.Load();
    EXPECT_TRUE(m.route(0).IsRunning);
    EXPECT_NEAR(m.route(0).RemainingTime, total - 100, 1.0f);
    // Back after the driver is a running one, not free for a second route.
    EXPECT_TRUE(m.card(0).driversScriptableObj->status == DriversScriptableObj::Status::OnRoute);
    EXPECT_FALSE(m.Send(0, 1));
    // Away past the end: the route pays when the menu comes back, and the earnings stay put
    // through another visit to a level until they are collected.
    m.h.Load("Level", [](eng::Scene&) {});
    m.clock += static_cast<int64_t>(total);
    m.Load();
    EXPECT_FALSE(m.route(0).IsRunning);
    EXPECT_EQ(m.tm().rewardToBeCollected, m.route(0).RewardAmount);
    m.h.Load("Level", [](eng::Scene&) {});
    m.Load();
    EXPECT_EQ(m.tm().rewardToBeCollected, m.route(0).RewardAmount);
    m.tm().BTNCollectAmount();
    EXPECT_EQ(CashManager::Balance(), m.route(0).RewardAmount);
}

TEST(RouteTimers, ClockSetBackAndBadStoredTimesAreSafe) {
    Menu m("", [] {
        Menu::UnlockAll();
        eng::PlayerPrefs::SetFloat(keys::TimerLevel(1), NAN);
        eng::PlayerPrefs::SetFloat(keys::TimerLevel(2), 1e30f);
        eng::PlayerPrefs::SetInt(keys::AssignedDriverLevel(2), 99);
        eng::PlayerPrefs::SetString(keys::TimersSavedAt, "not a time");
        eng::PlayerPrefs::SetInt(keys::rewardToBeCollected, -50);
    });
    EXPECT_FALSE(m.route(1).IsRunning);
    EXPECT_TRUE(m.route(2).IsRunning);
    EXPECT_NEAR(m.route(2).RemainingTime, m.route(2).TotalTime, 0.5f);
    EXPECT_EQ(m.tm().rewardToBeCollected, 0);
    ASSERT_TRUE(m.Send(0, 0));
    m.h.Load("Level", [](eng::Scene&) {});
    m.clock -= 3600;  // the device clock put back an hour
    m.Load();
    EXPECT_NEAR(m.route(0).RemainingTime, m.route(0).TotalTime, 1.0f);
    // A route whose stored driver is not on the roster still pays, at the lowest class.
    m.Away(m.route(2).TotalTime + 1);
    EXPECT_EQ(m.tm().rewardToBeCollected, m.route(0).RewardAmount + m.route(2).RewardAmount);
}

TEST(RouteTimers, BackgroundStopsGameTimeAndQuittingSavesTheRoutes) {
    pkg::analytics::MemoryEventLog events;
    Analytics::Install(&events);
    Menu m("", [] { Menu::UnlockAll(); });
    ASSERT_TRUE(m.Send(0, 0));
    m.h.StepSeconds(5);
    m.h.engine().application().NotifyPause(true);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(events.Saw("Game_Minimized"));
    m.h.engine().application().NotifyPause(false);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // The minimise button of a host: game time stops until the focus comes back.
    m.tm().GameMinimized();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    m.h.engine().application().NotifyFocus(true);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    m.h.StepSeconds(5);
    m.h.engine().application().NotifyQuit();
    EXPECT_TRUE(events.Saw("Game_Exited"));
    EXPECT_NEAR(eng::PlayerPrefs::GetFloat(keys::TimerLevel(0)), m.route(0).TotalTime - 10, 0.3f);
    Analytics::Install(nullptr);
}

}  // namespace
