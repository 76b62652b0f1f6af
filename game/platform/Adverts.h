#pragma once
#include <functional>

/// What a rewarded advert pays out when its full-screen content closes.
enum class RewardAdType {
    FuelStation = 0,
    FuelFinished = 1,
    HealthZero = 2,
    TollPlaza = 3,
    UnlockBus = 4,
    UnlockLevel = 5,
    MultiplyCoins = 6,
};

/// The advert coordinator as level code sees it. Until a coordinator registers itself, Current()
/// is null and every advert step is skipped.
class IAdvertCoordinator {
public:
    virtual ~IAdvertCoordinator() = default;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRecBanner() = 0;
    virtual void HideRecBanner() = 0;
    /// Asks the banner manager it holds to load its banner.
    virtual void LoadBanner() = 0;
    /// The reward the next rewarded advert pays; a panel sets it just before ShowRewardedAD().
    virtual void SetRewardedAdType(RewardAdType type) = 0;
    virtual void ShowRewardedAD() = 0;
};

/// The menu's two unlock rewards reach the garage and the level map through these; each sets its
/// own when it wakes and clears it when it goes. Unset, the unlock part of the payout is skipped.
struct MenuRewardTargets {
    /// Opens the shown bus for this visit (the garage's UnlockBus with true).
    static std::function<void()> unlockBus;
    /// Opens the waiting level for this visit (the level map's UnlockLevelByAd).
    static std::function<void()> unlockLevel;
};

struct Adverts {
    static IAdvertCoordinator* Current();
    static void Register(IAdvertCoordinator* coordinator);
    static void Unregister(IAdvertCoordinator* coordinator);
};
