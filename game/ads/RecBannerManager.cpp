/*
 * Manages a single banner view that is created once and then shown or hidden. Start schedules a
 * preload that leaves the view hidden, so ShowRecBanner normally has only to reveal it. If no view
 * exists yet, ShowRecBanner goes through RequestRecBannerAd, which builds a fresh view, subscribes
 * to its events and loads it without hiding it.
 */
#include "game/ads/RecBannerManager.h"

#include "engine/log/Log.h"
#include "game/ads/AdUnits.h"
#include "game/ads/ReadData.h"
#include "game/platform/AdSdk.h"

using pkg::adsdk::AdError;
using pkg::adsdk::AdValue;

namespace {
// Both load paths build their request here, so they send the same keyword.
pkg::adsdk::AdRequest KeywordRequest() {
    pkg::adsdk::AdRequest request;
    request.AddKeyword(adunits::kKeyword);
    return request;
}
}  // namespace

void RecBannerManager::Start() {
    HideRecBanner();
    Invoke([this] { LoadRecBannerAd(); }, 1);
}

void RecBannerManager::LoadRecBannerAd() {
    auto* sdk = AdSdk::Current();
    // Without readData the format counts as on.
    if (!sdk || (readData && !readData->bannerOn)) return;
    eng::log::Info("Creating banner view");
    // An existing view is reused and merely loaded again. A view created here gets no handlers;
    // only RequestRecBannerAd subscribes.
    if (!_recBannerView)
        _recBannerView = sdk->CreateBannerView(_adUnitId, RecBannerAdSize, BannerAdPos);
    eng::log::Info("Loading Rec banner ad.");
    _recBannerView->LoadAd(KeywordRequest());
    _recBannerView->Hide();  // preloaded out of sight
}

void RecBannerManager::ShowRecBanner() {
    if (_recBannerView) {
        _recBannerView->Show();
        eng::log::Info("Showing Rec Banner");
        return;
    }
    // Reached, for example, when a screen asks for the banner within the first second, before the
    // preload has run.
    eng::log::Info("_recBannerView == null, Will Request Ad now");
    RequestRecBannerAd();
}

void RecBannerManager::HideRecBanner() {
    if (!_recBannerView) return;
    _recBannerView->Hide();
    eng::log::Info("Hiding Rec Banner");
}

void RecBannerManager::RequestRecBannerAd() {
    auto* sdk = AdSdk::Current();
    if (!sdk) return;
    // The old view is destroyed before its pointer is dropped, so two views never stand at the
    // same position through this manager.
    if (_recBannerView) {
        _recBannerView->Destroy();
        _recBannerView.reset();
    }
    _recBannerView = sdk->CreateBannerView(_adUnitId, RecBannerAdSize, BannerAdPos);
    // Subscribed before loading, so that the loaded or failed event finds its handlers in place.
    Subscribe(*_recBannerView);
    _recBannerView->LoadAd(KeywordRequest());
}

void RecBannerManager::Subscribe(pkg::adsdk::BannerView& view) {
    std::weak_ptr<int> alive = life_;
    // Each handler is wrapped to check life_ first, since the SDK may raise an event after this
    // manager is destroyed. The manager is passed in as the first argument, followed by the
    // event's own values.
    auto guard = [this, alive](auto fn) {
        return [this, alive, fn](auto... args) {
            if (!alive.expired()) fn(this, args...);
        };
    };
    view.OnBannerAdLoaded.Add(guard([](RecBannerManager* self) {
        eng::log::Info("Banner ad loaded.");
        self->OnAdLoadedEvent.Invoke();
    }));
    view.OnBannerAdLoadFailed.Add(guard([](RecBannerManager* self, AdError e) {
        eng::log::Info("Banner ad failed to load with error: {}", e.message);
        self->OnAdFailedToLoadEvent.Invoke();
    }));
    view.OnAdImpressionRecorded.Add(
        guard([](RecBannerManager*) { eng::log::Info("Banner ad recorded an impression."); }));
    view.OnAdClicked.Add(
        guard([](RecBannerManager*) { eng::log::Info("Banner ad recorded a click."); }));
    view.OnAdFullScreenContentOpened.Add(guard([](RecBannerManager* self) {
        eng::log::Info("Banner ad opening.");
        self->OnAdOpeningEvent.Invoke();
    }));
    view.OnAdFullScreenContentClosed.Add(guard([](RecBannerManager* self) {
        eng::log::Info("Banner ad closed.");
        self->OnAdClosedEvent.Invoke();
    }));
    view.OnAdPaid.Add(guard([](RecBannerManager*, AdValue v) {
        eng::log::Info("{0} (currency: {1}, value: {2}", "Banner ad received a paid event.",
                       v.currencyCode, v.valueMicros);
    }));
}
