/*
 * Keeps one app-open advert in stock and shows it when the game regains focus. Start requests it;
 * the load callback stores it, stamps its expiry and subscribes to its events; closing or failing
 * to show requests the next one. OnApplicationFocus decides whether to show, using the
 * coordinator's two static flags to stay out of the way of other full-screen adverts. While the
 * advert is open, FullScreenHold stops game time.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FullScreenHold.h"
#include "game/platform/AdSdk.h"

using pkg::adsdk::AdError;
using pkg::adsdk::AdValue;
using pkg::adsdk::FullScreenAd;

bool AppOpenAdManager::isGameOpenedForFirstTime = true;

namespace {
constexpr int64_t kValidSeconds = 4 * 3600;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end.
    y -= m <= 2;
    // Rounds down for negative years as well, which keeps `yoe` within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0, 1 April (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 shifts the zero to 1970: for 1970-01-01, era
    // 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

eng::DateTime Now() {
    return eng::Engine::Current().application().Now();
}
}  // namespace

int64_t LocalSeconds(const eng::DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// Carries across days, months and years: 31 December 22:30 plus 14400 s leaves 9000 s of the next
// day, which is 1 January 02:30.
eng::DateTime AddSeconds(const eng::DateTime& t, int64_t seconds) {
    int64_t s = LocalSeconds(t) + seconds;
    // Division rounds towards zero, so negative values need the offset: -1 gives day -1 and rest
    // 86399, the last second of 1969.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rest = s - days * 86400;
    // Civil date from days (the inverse of DaysFromCivil).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, doe 146096, this
    // gives 145999 / 365 = 399; without the last term it would be 400, one year too many.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    eng::DateTime out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // `mp` counts from March = 0, so 10 becomes January, and the next line gives January and
    // February their calendar year back.
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

void AppOpenAdManager::LoadAppOpenAd() {
    auto* sdk = AdSdk::Current();
    if (!sdk) return;
    // The old advert goes before the new request, so a failed load leaves none and IsAdAvailable
    // stays false until a later load succeeds.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    eng::log::Info("Loading the app open ad.");
    // `life_` is the only owner of the token, so it expires with this component; the callback
    // tests it before touching `this`, as the reply may arrive later than that.
    std::weak_ptr<int> alive = life_;
    sdk->LoadAppOpen(_adUnitId, pkg::adsdk::AdRequest{},
                     [this, alive](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                         if (alive.expired()) return;
                         if (!ad || error) {
                             eng::log::Error("app open ad failed to load an ad with error : {}",
                                             error ? error->message : "no advert");
                             return;
                         }
                         eng::log::Info("App open ad loaded with response : {}",
                                        ad->ResponseInfo());
                         appOpenAd = std::move(ad);
                         // The four hours count from the advert's arrival, not from the request.
                         _expireTime = AddSeconds(Now(), kValidSeconds);
                         Subscribe(*appOpenAd);
                     });
}

bool AppOpenAdManager::IsAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && LocalSeconds(Now()) < LocalSeconds(_expireTime);
}

void AppOpenAdManager::OnApplicationFocus(bool focused) {
    // Uses up the first notification whether it reports focus gained or lost.
    if (isGameOpenedForFirstTime) {
        eng::log::Info("Game opening 1st time");
        isGameOpenedForFirstTime = false;
        return;
    }
    if (AdsManager::IsShowingInterstitialAd || AdsManager::IsShowingRewardedAd) {
        eng::log::Info("Showing Interstitial Ad");
        return;
    }
    eng::log::Info("App State changed to : {}", focused ? "True" : "False");
    if (focused && IsAdAvailable()) ShowAppOpenAd();
}

// Checks that the advert can be shown but not its expiry; the focus path tests that first through
// IsAdAvailable.
void AppOpenAdManager::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        eng::log::Error("App open ad is not ready yet.");
        return;
    }
    eng::log::Info("Showing app open ad.");
    appOpenAd->Show();
}

void AppOpenAdManager::Subscribe(FullScreenAd& ad) {
    std::weak_ptr<int> alive = life_;
    // Wraps a handler so that it does nothing once the component is gone, and passes it the
    // component ahead of the event's own arguments.
    auto guard = [this, alive](auto fn) {
        return [this, alive, fn](auto... args) {
            if (!alive.expired()) fn(this, args...);
        };
    };
    ad.OnAdPaid.Add(guard([](AppOpenAdManager*, AdValue v) {
        eng::log::Info("App open ad paid {0} {1}.", v.valueMicros, v.currencyCode);
    }));
    ad.OnAdImpressionRecorded.Add(
        guard([](AppOpenAdManager*) { eng::log::Info("App open ad recorded an impression."); }));
    ad.OnAdClicked.Add(
        guard([](AppOpenAdManager*) { eng::log::Info("App open ad was clicked."); }));
    ad.OnAdFullScreenContentOpened.Add(guard([](AppOpenAdManager*) {
        eng::log::Info("App open ad full screen content opened.");
        FullScreenHold::Opened();
    }));
    ad.OnAdFullScreenContentClosed.Add(guard([](AppOpenAdManager*) {
        eng::log::Info("App open ad full screen content closed.");
        FullScreenHold::Ended();
    }));
    ad.OnAdFullScreenContentFailed.Add(guard([](AppOpenAdManager*, AdError e) {
        FullScreenHold::Ended();
        eng::log::Error("App open ad failed to open full screen content with error : {}",
                        e.message);
    }));
    // Second handler for the same event: the one above ends the hold, this one requests the next
    // advert. The failure event is split in the same way.
    ad.OnAdFullScreenContentClosed.Add(guard([](AppOpenAdManager* self) {
        eng::log::Info("App open ad full screen content closed.");
        self->LoadAppOpenAd();
    }));
    ad.OnAdFullScreenContentFailed.Add(guard([](AppOpenAdManager* self, AdError e) {
        eng::log::Error("App open ad failed to open full screen content with error : {}",
                        e.message);
        self->LoadAppOpenAd();
    }));
}
