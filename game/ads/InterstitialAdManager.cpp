/*
 * Loads, shows and replaces a single interstitial advert. The first request goes out a second
 * after Start, and each close or failed show sends the next one. The event handlers also keep two
 * pieces of shared state up to date: the coordinator's IsShowingInterstitialAd flag, which the
 * app-open format reads, and the FullScreenHold count that stops game time.
 */
#include "game/ads/InterstitialAdManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FullScreenHold.h"
#include "game/ads/ReadData.h"
#include "game/platform/AdSdk.h"

using pkg::adsdk::AdError;
using pkg::adsdk::AdValue;
using pkg::adsdk::FullScreenAd;

void InterstitialAdManager::Start() {
    Invoke([this] { LoadAdAfterSomeDelay(); }, 1);
}

void InterstitialAdManager::Update() {
    // Developer shortcut kept in every build.
    if (eng::Input::GetKeyDown(eng::KeyCode::L)) ShowInterstitialAd();
}

void InterstitialAdManager::LoadInterstitialAd() {
    auto* sdk = AdSdk::Current();
    // The switch is tested when loading, and a missing ReadData counts as on. Turning it off later
    // leaves an already loaded advert in place; the coordinator's own test then stops the show.
    if (!sdk || (readData && !readData->interstitialOn)) return;
    // After a close or failed show this is the used advert, which is destroyed to make room for
    // its successor.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    eng::log::Info("Loading the interstitial ad.");
    pkg::adsdk::AdRequest request;
    request.AddKeyword(adunits::kKeyword);
    std::weak_ptr<int> alive = life_;
    sdk->LoadInterstitial(
        _adUnitId, request,
        [this, alive](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            // The reply may come after this component is gone; `this` is only valid while the
            // token lives.
            if (alive.expired()) return;
            if (!ad || error) {
                eng::log::Error("interstitial ad failed to load an ad with error : {}",
                                error ? error->message : "no advert");
                return;
            }
            eng::log::Info("Interstitial ad loaded with response : {}", ad->ResponseInfo());
            interstitialAd = std::move(ad);
            Subscribe(*interstitialAd);
        });
}

void InterstitialAdManager::ShowInterstitialAd() {
    // A request with nothing ready is logged and forgotten: it neither starts a load nor shows the
    // advert once it arrives.
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        eng::log::Error("Interstitial ad is not ready yet.");
        return;
    }
    eng::log::Info("Showing interstitial ad.");
    interstitialAd->Show();
}

void InterstitialAdManager::Subscribe(FullScreenAd& ad) {
    std::weak_ptr<int> alive = life_;
    auto guard = [this, alive](auto fn) {
        return [this, alive, fn](auto... args) {
            if (!alive.expired()) fn(this, args...);
        };
    };
    ad.OnAdPaid.Add(guard([](InterstitialAdManager*, AdValue v) {
        eng::log::Info("Interstitial ad paid {0} {1}.", v.valueMicros, v.currencyCode);
    }));
    ad.OnAdImpressionRecorded.Add(guard(
        [](InterstitialAdManager*) { eng::log::Info("Interstitial ad recorded an impression."); }));
    ad.OnAdClicked.Add(
        guard([](InterstitialAdManager*) { eng::log::Info("Interstitial ad was clicked."); }));
    // Flag and hold are set when the advert really opens, not when Show is called, so a show that
    // never opens leaves both alone.
    ad.OnAdFullScreenContentOpened.Add(guard([](InterstitialAdManager*) {
        AdsManager::IsShowingInterstitialAd = true;
        FullScreenHold::Opened();
        eng::log::Info("Interstitial ad full screen content opened.");
    }));
    ad.OnAdFullScreenContentClosed.Add(guard([](InterstitialAdManager* self) {
        // Game time has to run again for the delay below, which is measured in it.
        FullScreenHold::Ended();
        eng::log::Info("Interstitial ad full screen content closed.");
        // The flag outlives the advert by 2 s, so a focus notification that comes with the return
        // to the game does not bring up an app-open advert straight away.
        self->Invoke([self] { self->ResetInterstitialStaticBool(); }, 2);
        self->LoadInterstitialAd();
    }));
    ad.OnAdFullScreenContentFailed.Add(guard([](InterstitialAdManager* self, AdError e) {
        // With no open advert counted this call does nothing, so a show that failed before opening
        // does not change the time scale.
        FullScreenHold::Ended();
        eng::log::Error("Interstitial ad failed to open full screen content with error : {}",
                        e.message);
        self->LoadInterstitialAd();
    }));
}

void InterstitialAdManager::ResetInterstitialStaticBool() {
    AdsManager::IsShowingInterstitialAd = false;
}
