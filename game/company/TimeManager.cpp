#include "game/company/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/company/DriversManager.h"
#include "game/company/DriversRoster.h"
#include "game/company/RouteAssignments.h"
#include "game/company/WallClock.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Analytics.h"

// --- one route ---------------------------------------------------------------------------------

void TimerForLevel::UpdateTimer(TimeManager& owner, float dt) {
    eng::Text* label = timerText.Get();
    if (!IsRunning) {
        if (label) label->gameObject()->SetActive(false);
        return;
    }
    RemainingTime -= dt;
    if (label) {
        label->gameObject()->SetActive(true);
        label->text = FormatTime(RemainingTime);
    }
    if (eng::Button* b = levelButton.Get()) b->interactable = false;
    if (RemainingTime <= 0) {
        // Stopped first, so the driver reads as free while the route pays.
        StopTimer(owner);
        RewardPlayer(owner);
    }
}

void TimerForLevel::SubtractTime(TimeManager& owner, float seconds) {
    if (!IsRunning) return;
    RemainingTime -= seconds;
    if (RemainingTime < 0) {
        StopTimer(owner);
        RewardPlayer(owner);
    }
}

void TimerForLevel::RewardPlayer(TimeManager& owner) {
    int multiplier = 0;
    if (DriversManager* drivers = owner.driversManager.Get())
        multiplier = drivers->GetAssignedDriverForLevel(LevelNo);
    else
        multiplier = GetAssignedDriverForLevel(eng::DataAssets::Get<DriversRoster>(), LevelNo);
    owner.CreditRoute(LevelNo, multiplier * RewardAmount);
}

void TimerForLevel::StopTimer(TimeManager& /*owner*/) {
    IsRunning = false;
    if (eng::Text* label = timerText.Get()) label->gameObject()->SetActive(false);
    if (eng::Button* b = levelButton.Get())
        if (!TimeManager::IsRouteLocked(LevelNo)) b->interactable = true;
}

std::string TimerForLevel::FormatTime(float seconds) {
    // A route that ran out between two frames is already over: never a negative time.
    const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

// --- the manager -------------------------------------------------------------------------------

std::string TimeManager::GetTimerKey(int levelNo) {
    return keys::TimerLevel(levelNo);
}

bool TimeManager::IsRouteLocked(int levelNo) {
    return levelNo > eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0);
}

void TimeManager::FillFromRoster() {
    if (!timeForLevels.empty()) return;
    for (const RouteTiming& r : eng::DataAssets::Get<DriversRoster>().routes)
        timeForLevels.push_back({r.level, r.rewardAmount, r.totalTime});
}

void TimeManager::Awake() {
    FillFromRoster();
    LoadTimers();
}

void TimeManager::LoadTimers() {
    rewardToBeCollected = std::max(0, eng::PlayerPrefs::GetInt(keys::rewardToBeCollected, 0));
    // Device time since the last save: the routes ran on while the menu was away (a level, a
    // closed game). A clock set back counts as no time at all.
    float away = 0;
    if (eng::PlayerPrefs::HasKey(keys::TimersSavedAt)) {
        const std::string saved = eng::PlayerPrefs::GetString(keys::TimersSavedAt, "");
        char* end = nullptr;
        const long long at = std::strtoll(saved.c_str(), &end, 10);
        if (end && *end == '\0' && !saved.empty())
            away = static_cast<float>(std::max<long long>(0, WallClockNow() - at));
    }
    bool finished = false;
    for (TimerForLevel& t : timeForLevels) {
        float left = eng::PlayerPrefs::GetFloat(GetTimerKey(t.LevelNo), 0);
        // A stored value that is not a number is no route; one longer than the route is its full
        // time.
        if (std::isnan(left)) left = 0;
        left = std::min(left, t.TotalTime);
        t.RemainingTime = left;
        t.IsRunning = left > 0;
        if (!t.IsRunning) continue;
        t.RemainingTime -= away;
        if (t.RemainingTime <= 0) {
            t.StopTimer(*this);
            t.RewardPlayer(*this);
            finished = true;
        }
    }
    loaded_ = true;
    if (finished) SaveTimers();
}

void TimeManager::SaveTimers() {
    if (!loaded_) return;  // nothing read yet: saving now would wipe the stored routes
    for (const TimerForLevel& t : timeForLevels)
        eng::PlayerPrefs::SetFloat(GetTimerKey(t.LevelNo), t.RemainingTime);
    eng::PlayerPrefs::SetString(keys::TimersSavedAt, std::to_string(WallClockNow()));
    eng::PlayerPrefs::SetInt(keys::rewardToBeCollected, rewardToBeCollected);
    eng::PlayerPrefs::Save();
}

void TimeManager::CreditRoute(int levelNo, int amount) {
    rewardToBeCollected += std::max(0, amount);
    eng::log::Info("route {} paid {} (pending {})", levelNo, amount, rewardToBeCollected);
    // The finished route and its earnings reach the disk together: paid exactly once.
    SaveTimers();
}

void TimeManager::BTNCollectAmount() {
    const int amount = rewardToBeCollected;
    if (amount <= 0) return;
    rewardToBeCollected = 0;
    eng::PlayerPrefs::SetInt(keys::rewardToBeCollected, 0);
    // The ledger saves the new balance with the cleared pending amount in one transaction.
    if (CashManager* ledger = CashManager::ins) {
        ledger->AddCash(amount);
    } else {
        eng::PlayerPrefs::SetInt(keys::totalCash, CashManager::Balance() + amount);
        eng::PlayerPrefs::Save();
    }
}

void TimeManager::SubtractTimeFromTimers(float seconds) {
    for (TimerForLevel& t : timeForLevels) t.SubtractTime(*this, seconds);
}

void TimeManager::GameMinimized() {
    gameLostFocusTime = eng::Time::realtimeSinceStartup();
    eng::Time::SetTimeScale(0);
    Analytics::LogEvent("Game_Minimized");
}

bool TimeManager::StartRoute(int levelNo) {
    if (levelNo < 0 || levelNo >= static_cast<int>(timeForLevels.size())) return false;
    TimerForLevel& t = timeForLevels[static_cast<size_t>(levelNo)];
    if (t.IsRunning) return false;
    t.IsRunning = true;
    t.RemainingTime = t.TotalTime;
    SaveTimers();
    return true;
}

bool TimeManager::IsRunning(int levelNo) const {
    if (levelNo < 0 || levelNo >= static_cast<int>(timeForLevels.size())) return false;
    return timeForLevels[static_cast<size_t>(levelNo)].IsRunning;
}

bool TimeManager::IsDriverOnRoute(int driverID) const {
    for (const TimerForLevel& t : timeForLevels)
        if (t.IsRunning && AssignedDriver(t.LevelNo) == driverID) return true;
    return false;
}

void TimeManager::Update() {
    const float dt = eng::Time::deltaTime();
    for (TimerForLevel& t : timeForLevels) t.UpdateTimer(*this, dt);
    if (eng::GameObject* collect = collectRewardButton.Get())
        collect->SetActive(rewardToBeCollected > 0);
    if (eng::Text* label = collectRewardText.Get())
        label->text = "COLLECT " + std::to_string(rewardToBeCollected) + "$";
}

void TimeManager::OnDestroy() {
    // Leaving the menu for a level keeps the routes (and the moment they were left).
    SaveTimers();
}

void TimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        GameMinimized();
        SaveTimers();  // a phone may end a backgrounded game without another word
    } else {
        BackFromAway();
    }
}

void TimeManager::OnApplicationFocus(bool focused) {
    if (focused) BackFromAway();
}

void TimeManager::BackFromAway() {
    if (gameLostFocusTime != 0) {
        SubtractTimeFromTimers(eng::Time::realtimeSinceStartup() - gameLostFocusTime);
        gameLostFocusTime = 0;
    }
    eng::Time::SetTimeScale(1);
}

void TimeManager::OnApplicationQuit() {
    eng::log::Info("Quitting");
    SaveTimers();
    Analytics::LogEvent("Game_Exited");
}
