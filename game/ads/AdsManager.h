#pragma once
#include "engine/core/Behaviour.h"
#include "game/platform/Adverts.h"

class BannerAdManager;
class RecBannerManager;
class RewardedAdManager;
class InterstitialAdManager;
class AppOpenAdManager;
class ReadData;

/// The advert coordinator: one per process, on an object that survives scene loads, with one
/// sibling component per format and the switchboard. The rest of the game asks it for
/// interstitials, rewarded adverts and the rectangle banner; it pays a rewarded advert's reward
/// when the advert closes.
class AdsManager : public eng::Behaviour, public IAdvertCoordinator {
public:
    // The sibling formats, found on the same object.
    ::BannerAdManager* BannerAdManager = nullptr;
    ::RecBannerManager* RecBannerAdManager = nullptr;
    ::RewardedAdManager* RewardedAdManager = nullptr;
    ::InterstitialAdManager* InterstitialAdManager = nullptr;
    ::AppOpenAdManager* AppOpenAdManager = nullptr;
    ::ReadData* ReadData = nullptr;

    static AdsManager* ins;
    /// A full-screen advert of the format is open, and for 2 s of game time after it closed.
    static bool IsShowingInterstitialAd;
    static bool IsShowingRewardedAd;

    void ShowInterstitialAd() override;
    void ShowRewardedAD() override;
    void ShowRecBanner() override;
    void HideRecBanner() override;
    void LoadBanner() override;
    void SetRewardedAdType(RewardAdType type) override;
    RewardedAdState RewardedAdStatus() const override;

    /// Pays a rewarded advert's reward; a value outside the reward types pays nothing.
    void GiveRewardToUser(int type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindSiblings();
};
