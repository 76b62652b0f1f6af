#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/platform/AdSpace.h"
#include "packages/adsdk/AdvertSdk.h"

class ReadData;
class RecBannerManager;

/// The standard banner, and the SDK's start-up: it initialises the SDK, then loads its banner a
/// second later and again at every gameplay-scene start. Its display is left to the SDK.
class BannerAdManager : public eng::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<pkg::adsdk::BannerView> _bannerView;
    pkg::adsdk::AdPosition BannerAdPos = ad_space::kBannerPosition;
    ReadData* readData = nullptr;
    RecBannerManager* recBanner = nullptr;

    void LoadBannerAd();
    void CreateBannerView();
    void DestroyAd();

protected:
    void Start() override;

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
