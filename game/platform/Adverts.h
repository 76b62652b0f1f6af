#pragma once
#include <functional>

#include "engine/core/Event.h"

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

/// Whether a rewarded advert would open if a panel asked for one now.
enum class RewardedAdState {
    Ready,
    /// No advert has loaded (none yet, no fill, or the rewarded format is switched off).
    NotLoaded,
    /// The device reports no network.
    Offline,
    /// The game runs without adverts.
    NoAdverts,
};

/// How a rewarded advert that did open ended.
enum class RewardedAdEnd {
    /// Watched to the end: the reward was paid on the close.
    Rewarded,
    /// Closed before the end: nothing was paid.
    NotEarned,
    FailedToOpen,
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
    /// Whether ShowRewardedAD() would open an advert now.
    virtual RewardedAdState RewardedAdStatus() const = 0;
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

    /// What every rewarded button does: sets the pending reward, asks for the advert and says
    /// whether one opens. When none does the reward stays pending for the next advert shown, and
    /// the panel tells its player why (RewardedAdNotice).
    static RewardedAdState OfferRewardedAd(RewardAdType type);
    /// Raised by the coordinator when a rewarded advert it opened has ended.
    static inline eng::Event<RewardedAdEnd> RewardedAdEnded;
};

/// The line a panel shows when its advert button opens no advert, or when the advert ended
/// without a reward; empty when there is nothing to say.
const char* RewardedAdNotice(RewardedAdState state);
const char* RewardedAdNotice(RewardedAdEnd end);
