#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng
class DriversManager;
class DriversRoster;
class TimeManager;

/// One career route a driver can be sent on: how long it keeps the driver away, what it pays per
/// profit unit, and its countdown label and button in the route list.
struct TimerForLevel {
    int LevelNo = 0;
    int RewardAmount = 0;
    float TotalTime = 0;
    /// 0 or below: finished.
    float RemainingTime = 0;
    eng::Ref<eng::Text> timerText;
    eng::Ref<eng::Button> levelButton;
    bool IsRunning = false;

    /// One frame of countdown; a route that runs out pays and stops.
    void UpdateTimer(TimeManager& owner, float dt);
    /// Away time; a route it takes below 0 stops and pays at once.
    void SubtractTime(TimeManager& owner, float seconds);
    void RewardPlayer(TimeManager& owner);
    void StopTimer(TimeManager& owner);
    /// "mm:ss" of the remaining time; hours are dropped (90 minutes read 30:00) and a time
    /// below 0 reads 00:00.
    static std::string FormatTime(float seconds);
};

/// The drivers' route timers of the menu. Routes run on real time: frame time while the menu is
/// up, the time away when the application comes back from the background, and the device clock
/// across a level or a relaunch (the remaining times are saved with the moment they were saved).
/// Finished routes pay into a pending amount that is kept in the store until it is collected.
class TimeManager : public eng::Behaviour {
public:
    eng::Ref<DriversManager> driversManager;
    eng::Ref<eng::GameObject> collectRewardButton;
    /// The collect button's label: "COLLECT <amount>$".
    eng::Ref<eng::Text> collectRewardText;
    /// Pending earnings (also kept under keys::rewardToBeCollected).
    int rewardToBeCollected = 0;
    /// The real-time clock when the application went to the background; 0 = none recorded.
    float gameLostFocusTime = 0;
    /// Indexed by level index.
    std::vector<TimerForLevel> timeForLevels;

    static std::string GetTimerKey(int levelNo);
    /// One timer per route of the roster's route table, when there are none yet.
    void FillFromRoster();
    /// Restores every route from the store, taking off the device time since it was saved.
    void LoadTimers();
    /// Writes every route's remaining time, the moment and the pending earnings, in one go.
    void SaveTimers();
    /// Pays the pending earnings into the balance.
    void BTNCollectAmount();
    void SubtractTimeFromTimers(float seconds);
    /// Records the start of a stay in the background and stops game time.
    void GameMinimized();

    /// Starts route `levelNo` from its full time (and saves it at once). False when there is no
    /// such route or it is already running.
    bool StartRoute(int levelNo);
    bool IsRunning(int levelNo) const;
    /// A route is closed to drivers while its level is still locked for the player.
    static bool IsRouteLocked(int levelNo);
    /// True when a running route holds driver `driverID` (by its assignment key).
    bool IsDriverOnRoute(int driverID) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    friend struct TimerForLevel;
    void CreditRoute(int levelNo, int amount);
    void BackFromAway();
    bool loaded_ = false;
};
