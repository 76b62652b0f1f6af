#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "packages/adsdk/AdvertSdk.h"

class ReadData;

/// The interstitial format: one advert loaded at a time (1 s after start, and again after each
/// close or failed show). The L key shows one directly, without the coordinator's checks.
class InterstitialAdManager : public eng::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<pkg::adsdk::FullScreenAd> interstitialAd;
    ReadData* readData = nullptr;

    void LoadInterstitialAd();
    void ShowInterstitialAd();

protected:
    void Start() override;
    void Update() override;

private:
    void LoadAdAfterSomeDelay() { LoadInterstitialAd(); }
    void Subscribe(pkg::adsdk::FullScreenAd& ad);
    void ResetInterstitialStaticBool();
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
