/*
 * Runs the rewarded advert through a cycle of load, show, reward and reload. A loaded advert is
 * stored and its events are wired in Subscribe. ShowRewardedAd clears the earned flag, the SDK's
 * reward callback sets it, and the closed event consumes it to decide whether the coordinator
 * pays. Both closing and failing to open end in LoadRewardedAd, which first drops the advert held.
 * SDK callbacks can come after this component has gone, so each one that touches it first checks a
 * weak reference to `life_`.
 */
#include "game/ads/RewardedAdManager.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FullScreenHold.h"
#include "game/ads/ReadData.h"
#include "game/platform/AdSdk.h"

using pkg::adsdk::AdError;
using pkg::adsdk::AdReward;
using pkg::adsdk::AdValue;
using pkg::adsdk::RewardedAd;

void RewardedAdManager::Start() {
    Invoke([this] { LoadRewardedAd(); }, 1);
}

void RewardedAdManager::LoadRewardedAd() {
    // No SDK, or the rewarded switch turned off in the read data, means no request at all; a
    // missing `readData` counts as switched on.
    auto* sdk = AdSdk::Current();
    if (!sdk || (readData && !readData->rewardedOn)) return;
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    eng::log::Info("Loading the rewarded ad.");
    pkg::adsdk::AdRequest request;
    request.AddKeyword(adunits::kKeyword);
    std::weak_ptr<int> alive = life_;
    sdk->LoadRewarded(_adUnitId, request,
                      [this, alive](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                          if (alive.expired()) return;
                          // A failed load leaves `rewardedAd` empty and schedules no retry here,
                          // so ShowRewardedAd does nothing until some later load succeeds.
                          if (!ad || error) {
                              eng::log::Error("Rewarded ad failed to load an ad with error : {}",
                                              error ? error->message : "no advert");
                              return;
                          }
                          Loaded(std::move(ad));
                      });
}

void RewardedAdManager::Loaded(std::shared_ptr<RewardedAd> ad) {
    eng::log::Info("Rewarded ad loaded with response : {}", ad->ResponseInfo());
    rewardedAd = std::move(ad);
    Subscribe(*rewardedAd);
}

void RewardedAdManager::Subscribe(RewardedAd& ad) {
    std::weak_ptr<int> alive = life_;
    // Wraps a handler so that it is skipped once `life_` has expired. The generic arguments let
    // one wrapper serve events that carry nothing as well as those with a value or an error, and
    // the handler gets the manager as its first argument.
    auto guard = [this, alive](auto fn) {
        return [this, alive, fn](auto... args) {
            if (!alive.expired()) fn(this, args...);
        };
    };
    ad.OnAdPaid.Add(guard([](RewardedAdManager*, AdValue v) {
        eng::log::Info("Rewarded ad paid {0} {1}.", v.valueMicros, v.currencyCode);
    }));
    ad.OnAdImpressionRecorded.Add(
        guard([](RewardedAdManager*) { eng::log::Info("Rewarded ad recorded an impression."); }));
    ad.OnAdClicked.Add(
        guard([](RewardedAdManager*) { eng::log::Info("Rewarded ad was clicked."); }));
    ad.OnAdFullScreenContentOpened.Add(guard([](RewardedAdManager*) {
        eng::log::Info("Rewarded ad full screen content opened.");
        AdsManager::IsShowingRewardedAd = true;
        FullScreenHold::Opened();
    }));
    ad.OnAdFullScreenContentClosed.Add(guard([](RewardedAdManager* self) {
        // The hold ends before the payout and the raised event, so their listeners run after the
        // full-screen state is over.
        FullScreenHold::Ended();
        // Paid only when the SDK said the reward was earned: an advert closed early would
        // otherwise pay for fuel or a repair nobody watched for.
        const bool earned = std::exchange(self->earned_, false);
        if (earned && self->ads) self->ads->GiveRewardToUser(static_cast<int>(self->AdTpye));
        if (!earned) eng::log::Info("Rewarded ad closed before the reward was earned.");
        eng::log::Info("Rewarded ad full screen content closed.");
        Adverts::RewardedAdEnded.Raise(earned ? RewardedAdEnd::Rewarded : RewardedAdEnd::NotEarned);
        // The showing flag stays true for two more seconds after the close, so code reading it
        // still sees a rewarded advert just after the game returns.
        self->Invoke([self] { self->ResetRewardedStaticBool(); }, 2);
    }));
    ad.OnAdFullScreenContentFailed.Add(guard([](RewardedAdManager* self, AdError e) {
        FullScreenHold::Ended();
        eng::log::Error("Rewarded ad failed to open full screen content with error : {}",
                        e.message);
        self->earned_ = false;
        Adverts::RewardedAdEnded.Raise(RewardedAdEnd::FailedToOpen);
    }));
    // The reload handlers come after the others, so the reward is paid before the next load.
    ad.OnAdFullScreenContentClosed.Add(guard([](RewardedAdManager* self) {
        eng::log::Info("Rewarded Ad full screen content closed.");
        self->LoadRewardedAd();
    }));
    ad.OnAdFullScreenContentFailed.Add(guard([](RewardedAdManager* self, AdError e) {
        eng::log::Error("Rewarded ad failed to open full screen content with error : {}",
                        e.message);
        self->LoadRewardedAd();
    }));
}

void RewardedAdManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    // Clears what an earlier advert may have left, so that only a callback from this showing can
    // earn the reward.
    earned_ = false;
    std::weak_ptr<int> alive = life_;
    rewardedAd->Show([this, alive](const AdReward& reward) {
        eng::log::Info("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type,
                       reward.amount);
        if (!alive.expired()) earned_ = true;
    });
}

void RewardedAdManager::ResetRewardedStaticBool() {
    AdsManager::IsShowingRewardedAd = false;
}
