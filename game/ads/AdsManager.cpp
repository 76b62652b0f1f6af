/*
 * Passes the game's advert requests on to the format components on the same object, after the
 * checks a request needs: network, interstitial switch, component present. A request that fails
 * its check is dropped without an error. Awake claims `ins`, looks up the siblings and only then
 * registers with Adverts, so a call through that interface finds the formats in place. Rewards go
 * the other way: by type they reach the scene's RewardAdsEvent, the MenuRewardTargets callbacks or
 * the cash balance.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/ads/ReadData.h"
#include "game/ads/RecBannerManager.h"
#include "game/ads/RewardAdsEvent.h"
#include "game/ads/RewardedAdManager.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Analytics.h"

AdsManager* AdsManager::ins = nullptr;
bool AdsManager::IsShowingInterstitialAd = false;
bool AdsManager::IsShowingRewardedAd = false;

namespace {
// With a CashManager alive the amount goes through it; otherwise the new total is written straight
// to the preferences, so a balance of 500 and a reward of 1000 store 1500.
void AddCash(int32_t amount) {
    if (CashManager::ins)
        CashManager::ins->AddCash(amount);
    else  // no ledger in this scene: the reward is still the player's
        eng::PlayerPrefs::SetInt(keys::totalCash, CashManager::Balance() + amount);
}

// Only tells whether some network is reachable; it does not prove that an advert server answers.
bool Online() {
    return eng::Engine::Current().application().internetReachability() !=
           eng::NetworkReachability::NotReachable;
}
}  // namespace

void AdsManager::Awake() {
    if (ins && ins != this) {
        // Only the first coordinator is used; a later copy loses this component alone.
        eng::log::Info("a second advert coordinator woke; the first one stays");
        eng::Destroy(this);
        return;
    }
    // From here on this instance is the one OnDestroy recognises, so the claim comes before
    // anything that has to be undone there.
    ins = this;
    eng::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
    FindSiblings();
    Adverts::Register(this);
}

void AdsManager::OnDestroy() {
    // A rejected duplicate is destroyed too; without this test its end would clear `ins` and
    // unregister the coordinator that is still in use.
    if (ins != this) return;
    ins = nullptr;
    Adverts::Unregister(this);
}

// Fills only pointers that are still null, so one assigned beforehand is kept. The `::` is needed
// because each of these members, apart from RecBannerAdManager, hides the class of the same name.
void AdsManager::FindSiblings() {
    eng::GameObject* go = gameObject();
    if (!BannerAdManager) BannerAdManager = go->GetComponent<::BannerAdManager>();
    if (!RecBannerAdManager) RecBannerAdManager = go->GetComponent<::RecBannerManager>();
    if (!RewardedAdManager) RewardedAdManager = go->GetComponent<::RewardedAdManager>();
    if (!InterstitialAdManager) InterstitialAdManager = go->GetComponent<::InterstitialAdManager>();
    if (!AppOpenAdManager) AppOpenAdManager = go->GetComponent<::AppOpenAdManager>();
    if (!ReadData) ReadData = go->GetComponent<::ReadData>();
}

void AdsManager::ShowInterstitialAd() {
    // Without a ReadData sibling the format counts as switched on.
    if (ReadData && !ReadData->interstitialOn) return;
    if (!Online() || !InterstitialAdManager) return;
    InterstitialAdManager->ShowInterstitialAd();
}

void AdsManager::ShowRewardedAD() {
    if (!Online() || !RewardedAdManager) return;
    RewardedAdManager->ShowRewardedAd();
}

RewardedAdState AdsManager::RewardedAdStatus() const {
    // Offline is reported ahead of NotLoaded, so a loaded advert still reads as Offline while
    // there is no network.
    if (!Online()) return RewardedAdState::Offline;
    const auto* rewarded = RewardedAdManager;
    if (!rewarded || !rewarded->rewardedAd || !rewarded->rewardedAd->CanShowAd())
        return RewardedAdState::NotLoaded;
    return RewardedAdState::Ready;
}

void AdsManager::SetRewardedAdType(RewardAdType type) {
    if (RewardedAdManager) RewardedAdManager->AdTpye = type;
}

void AdsManager::ShowRecBanner() {
    if (Online() && RecBannerAdManager) RecBannerAdManager->ShowRecBanner();
}

// Has no network check, unlike ShowRecBanner: a rectangle shown before the connection dropped must
// still be removable.
void AdsManager::HideRecBanner() {
    if (RecBannerAdManager) RecBannerAdManager->HideRecBanner();
}

void AdsManager::LoadBanner() {
    if (BannerAdManager) BannerAdManager->LoadBannerAd();
}

void AdsManager::GiveRewardToUser(int type) {
    // Null in a scene without reward events; the scene types then still log their analytics event
    // but invoke nothing.
    RewardAdsEvent* scene = RewardAdsEvent::instance;
    switch (type) {
        case static_cast<int>(RewardAdType::FuelStation):
            Analytics::LogEvent("Reward_Given_for_FuelStation");
            if (scene) scene->FuelStationAd.Invoke();
            break;
        case static_cast<int>(RewardAdType::FuelFinished):
            Analytics::LogEvent("Reward_Given_for_Refilling_On_Road");
            if (scene) scene->FuelFinishedAd.Invoke();
            break;
        case static_cast<int>(RewardAdType::HealthZero):
            Analytics::LogEvent("Reward_Given_for_Restoring_Health");
            if (scene) scene->HealthZeroAd.Invoke();
            break;
        case static_cast<int>(RewardAdType::TollPlaza):
            Analytics::LogEvent("Reward_Given_for_TollPlaza");
            if (scene) scene->TollPlazaAd.Invoke();
            break;
        case static_cast<int>(RewardAdType::UnlockBus):
            Analytics::LogEvent("Reward_Given_for_Unlocking_Bus");
            // The menu callbacks are optional, and an unset one is skipped; the cash below is paid
            // either way.
            if (MenuRewardTargets::unlockBus) MenuRewardTargets::unlockBus();
            AddCash(1000);
            break;
        case static_cast<int>(RewardAdType::UnlockLevel):
            Analytics::LogEvent("Reward_Given_for_Unlocking_Level");
            if (MenuRewardTargets::unlockLevel) MenuRewardTargets::unlockLevel();
            break;
        case static_cast<int>(RewardAdType::MultiplyCoins):
            Analytics::LogEvent("Reward_Given_for_Multiplying_Coins");
            AddCash(1000);
            break;
        default:
            break;  // not a reward type: nothing is paid or logged
    }
}
