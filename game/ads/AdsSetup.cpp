/*
 * Creates the advert objects and wires their components together before they start working. The
 * coordinator and the services manager go into the persistent scene, while the reward events and
 * native display go into the gameplay scene handed in.
 */
#include "game/ads/AdsSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/FullScreenHold.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/ads/NativeAdHandler.h"
#include "game/ads/ReadData.h"
#include "game/ads/RecBannerManager.h"
#include "game/ads/RewardAdsEvent.h"
#include "game/ads/RewardedAdManager.h"
#include "game/ads/ServicesManager.h"

AdsManager* BuildAdvertCoordinator(eng::Engine& engine, const AdvertSettings& settings) {
    FullScreenHold::Reset();  // a fresh boot has no advert open
    eng::GameObject* go = engine.scenes().persistentScene().CreateObject("AdsManager");
    // The formats first, so the coordinator finds them beside it when it wakes.
    auto* data = go->AddComponent<ReadData>();
    // Settings and unit ids are filled in after AddComponent, so they have to be in place before
    // Start runs: the app-open format already sends its request there.
    data->jsonURL = settings.switchRecordUrl;
    data->bannerOn = settings.bannerOn;
    data->interstitialOn = settings.interstitialOn;
    data->nativeOn = settings.nativeOn;
    data->rewardedOn = settings.rewardedOn;
    auto* rec = go->AddComponent<RecBannerManager>();
    rec->_adUnitId = adunits::kRecBanner;
    rec->readData = data;
    auto* banner = go->AddComponent<BannerAdManager>();
    banner->_adUnitId = adunits::kBanner;
    banner->readData = data;
    banner->recBanner = rec;
    auto* interstitial = go->AddComponent<InterstitialAdManager>();
    interstitial->_adUnitId = adunits::kInterstitial;
    interstitial->readData = data;
    // This format gets no switchboard; none of the four switches covers it.
    auto* appOpen = go->AddComponent<AppOpenAdManager>();
    appOpen->_adUnitId = adunits::kAppOpen;
    auto* rewarded = go->AddComponent<RewardedAdManager>();
    rewarded->_adUnitId = adunits::kRewarded;
    rewarded->readData = data;
    auto* ads = go->AddComponent<AdsManager>();
    rewarded->ads = ads;
    // Returns the static rather than `ads`: on a second build the new component has given way in
    // Awake, and callers must get the first one.
    return AdsManager::ins;
}

// The events object belongs to the given scene, so GiveRewardToUser finds it only while such a
// scene is there.
void BuildGameplayAdverts(eng::Scene& scene) {
    scene.CreateObject("RewardAdsEvent")->AddComponent<RewardAdsEvent>();
    BuildNativeAdDisplay(scene);
}

// Uses an object of its own, so a second manager that removes its whole object takes no advert
// component with it.
void BuildServicesManager(eng::Engine& engine) {
    engine.scenes()
        .persistentScene()
        .CreateObject("ServicesManager")
        ->AddComponent<ServicesManager>();
}
