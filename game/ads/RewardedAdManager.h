#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/platform/Adverts.h"
#include "packages/adsdk/AdvertSdk.h"

class ReadData;
class AdsManager;

/// The rewarded format: loads one advert at a time (1 s after start, and again after each
/// close), shows it on request, and on the close has the coordinator pay `AdTpye` when the SDK
/// reported the reward as earned (the advert was watched to the end).
class RewardedAdManager : public eng::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<pkg::adsdk::RewardedAd> rewardedAd;
    /// The pending reward; the requesting panel sets it just before asking for the advert.
    RewardAdType AdTpye = RewardAdType::FuelStation;
    ReadData* readData = nullptr;
    AdsManager* ads = nullptr;

    void LoadRewardedAd();
    void ShowRewardedAd();

protected:
    void Start() override;

private:
    void Loaded(std::shared_ptr<pkg::adsdk::RewardedAd> ad);
    void Subscribe(pkg::adsdk::RewardedAd& ad);
    void ResetRewardedStaticBool();
    /// The SDK's reward callback came for the advert now showing.
    bool earned_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
