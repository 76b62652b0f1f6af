#pragma once
#include <functional>

#include "game/ads/AdsManager.h"
#include "game/ads/AdsSetup.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/ads/ReadData.h"
#include "game/ads/RewardedAdManager.h"
#include "game/platform/AdSdk.h"
#include "game/platform/Analytics.h"
#include "packages/adsdk/LocalAdOverlay.h"
#include "packages/analytics/EventLog.h"
#include "tests/support/Harness.h"

namespace test {

/// Clears what one run of the process would start with.
inline void FreshRun() {
    AdsManager::IsShowingInterstitialAd = false;
    AdsManager::IsShowingRewardedAd = false;
    AppOpenAdManager::isGameOpenedForFirstTime = true;
    ReadData::ResetRun();
    MenuRewardTargets::unlockBus = nullptr;
    MenuRewardTargets::unlockLevel = nullptr;
}

/// A headless engine with the local advert network installed as the SDK and the real coordinator
/// built on it, as the boot does. `configure` shapes the network before anything loads.
struct AdvertRig {
    Harness h;
    pkg::analytics::MemoryEventLog events;
    pkg::adsdk::LocalAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;

    explicit AdvertRig(AdvertSettings settings = {},
                       const std::function<void(pkg::adsdk::LocalAdNetwork&)>& configure = {},
                       const std::function<void(eng::Engine&)>& beforeBuild = {}) {
        FreshRun();
        Analytics::Install(&events);
        network = &h.engine().AddSystem<pkg::adsdk::LocalAdNetworkSystem>().network;
        if (configure) configure(*network);
        AdSdk::Install(network);
        if (beforeBuild) beforeBuild(h.engine());
        ads = BuildAdvertCoordinator(h.engine(), settings);
    }
    ~AdvertRig() {
        AdSdk::Install(nullptr);
        Analytics::Install(nullptr);
    }
    RewardedAdManager& rewarded() { return *ads->RewardedAdManager; }
    InterstitialAdManager& interstitial() { return *ads->InterstitialAdManager; }
    const pkg::adsdk::UnitCounters& Count(const char* unit) const {
        return network->Counters(unit);
    }
    bool RewardedReady() {
        return h.StepUntil(
            [&] { return rewarded().rewardedAd && rewarded().rewardedAd->CanShowAd(); }, 10);
    }
    bool InterstitialReady() {
        return h.StepUntil(
            [&] {
                return interstitial().interstitialAd && interstitial().interstitialAd->CanShowAd();
            },
            10);
    }
    /// Steps until a full-screen advert is open and its opening events have arrived.
    bool Opened() {
        h.Step();
        return h.StepUntil([&] { return network->Open().has_value(); }, 5);
    }
    /// Presses the open advert's close button and lets the close arrive.
    void CloseAdvert() {
        network->CloseOpenAdvert();
        h.Step(2);
    }
    /// Watches the open advert until it closes itself: the only way a rewarded one pays.
    void WatchToTheEnd() {
        h.StepUntil([&] { return !network->Open(); }, 10);
        h.Step(2);
    }
    void SetOnline(bool online) {
        h.engine().application().SetReachability(
            online ? eng::NetworkReachability::ReachableViaLocalArea
                   : eng::NetworkReachability::NotReachable);
    }
};

}  // namespace test
