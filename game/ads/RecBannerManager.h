#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/platform/AdSpace.h"
#include "packages/adsdk/AdvertSdk.h"

class ReadData;

/// The medium rectangle the game shows and hides at chosen moments: preloaded out of sight a
/// second after start, shown on the pause and complete screens, hidden when they go.
class RecBannerManager : public eng::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<pkg::adsdk::BannerView> _recBannerView;
    // Beside the pause and complete panels, clear of their buttons.
    pkg::adsdk::AdPosition BannerAdPos = ad_space::kRectanglePosition;
    pkg::adsdk::AdSize RecBannerAdSize = pkg::adsdk::AdSize::MediumRectangle;
    ReadData* readData = nullptr;
    /// Raised for a view made by the request path.
    eng::SceneEvent<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdClosedEvent, OnAdOpeningEvent;

    void LoadRecBannerAd();
    void ShowRecBanner();
    void HideRecBanner();
    void RequestRecBannerAd();

protected:
    void Start() override;

private:
    void Subscribe(pkg::adsdk::BannerView& view);
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
