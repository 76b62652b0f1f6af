/*
 * Starts the advert SDK and loads the standard banner. Start() asks for initialisation and
 * separately schedules LoadBannerAd(), which does not wait for the initialisation callback. The
 * view is created on the first load and reused by later ones until DestroyAd() releases it.
 */
#include "game/ads/BannerAdManager.h"

#include "engine/log/Log.h"
#include "game/ads/AdUnits.h"
#include "game/ads/ReadData.h"
#include "game/ads/RecBannerManager.h"
#include "game/platform/AdSdk.h"

void BannerAdManager::Start() {
    if (auto* sdk = AdSdk::Current()) {
        std::weak_ptr<int> alive = life_;
        sdk->Initialize([this, alive](const std::vector<pkg::adsdk::AdapterStatus>& adapters) {
            if (alive.expired()) return;
            for (const auto& a : adapters) {
                if (a.state == pkg::adsdk::AdapterState::NotReady)
                    eng::log::Info("Adapter: {} not ready.", a.name);
                else
                    eng::log::Info("Adapter: {} is initialized.", a.name);
            }
            if (recBanner) recBanner->HideRecBanner();
        });
    }
    Invoke([this] { LoadBannerAd(); }, 1);
}

void BannerAdManager::LoadBannerAd() {
    // A null readData counts as switched on.
    if (readData && !readData->bannerOn) return;
    if (!AdSdk::Current()) return;
    if (!_bannerView) CreateBannerView();
    pkg::adsdk::AdRequest request;
    request.AddKeyword(adunits::kKeyword);
    _bannerView->LoadAd(request);
}

// Replaces an existing view so that only one is held. An SDK must be present, which LoadBannerAd()
// checks before calling.
void BannerAdManager::CreateBannerView() {
    if (_bannerView) DestroyAd();
    _bannerView =
        AdSdk::Current()->CreateBannerView(_adUnitId, pkg::adsdk::AdSize::Banner, BannerAdPos);
}

void BannerAdManager::DestroyAd() {
    if (!_bannerView) return;
    eng::log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    _bannerView.reset();
}
