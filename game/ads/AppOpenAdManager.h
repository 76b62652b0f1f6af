#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "packages/adsdk/AdvertSdk.h"

/// The app-open format: one advert kept loaded (valid for 4 hours of the device's local time) and
/// shown when the player comes back to the game. The first focus notification of the process
/// only marks the game as opened, and none shows while, or within 2 s after, a full-screen
/// advert of the coordinator is open.
class AppOpenAdManager : public eng::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<pkg::adsdk::FullScreenAd> appOpenAd;
    /// Local time after which the loaded advert is not shown any more.
    eng::DateTime _expireTime;
    static bool isGameOpenedForFirstTime;

    void LoadAppOpenAd();
    void ShowAppOpenAd();
    /// Loaded, showable and not expired.
    bool IsAdAvailable() const;

protected:
    void Start() override { LoadAppOpenAd(); }
    void OnApplicationFocus(bool focused) override;

private:
    void Subscribe(pkg::adsdk::FullScreenAd& ad);
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// Seconds since 1970 of a local calendar time (no time zone: both sides are local).
int64_t LocalSeconds(const eng::DateTime& t);
eng::DateTime AddSeconds(const eng::DateTime& t, int64_t seconds);
