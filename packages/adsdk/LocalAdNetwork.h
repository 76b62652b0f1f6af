#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "packages/adsdk/AdvertSdk.h"

namespace pkg::adsdk {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, RecBanner, Native };
const char* ToString(AdFormat format);

enum class LoadOutcome { Fill, NoFill, NetworkError, InvalidRequest, NeverAnswers };
enum class ShowOutcome { WatchedToEnd, ClosedEarly, FailedToOpen, ClickedThenClosed };

/// How the local network answers for one format or one ad unit.
struct UnitBehaviour {
    LoadOutcome load = LoadOutcome::Fill;
    /// Share of `Fill` loads that really fill (drawn from the network's seeded generator); the
    /// others answer with no fill.
    double fillRate = 1;
    /// Seconds on the network's clock between a load and its answer.
    double loadDelay = 0.5;
    /// A load while the device reports no network fails with a network error.
    bool failWhenOffline = true;
    ShowOutcome show = ShowOutcome::WatchedToEnd;
    /// How long a full-screen advert stays open before it closes itself; below 0 it stays open
    /// until CloseOpenAdvert() (a test, the player's close button or the autopilot).
    double openSeconds = 5;
    /// Like a phone: the game loses focus while a full-screen advert is open.
    bool focusLoss = false;
    AdValue paid{1500, "USD"};
};

/// What happened to one ad unit, for tests.
struct UnitCounters {
    int loads = 0, fills = 0, loadFailures = 0, shows = 0, opens = 0, impressions = 0, paid = 0,
        rewards = 0, clicks = 0, closes = 0, failedOpens = 0, destroys = 0, hides = 0;
};

struct BannerState {
    std::string adUnitId;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false, visible = false, destroyed = false;
};

/// The full-screen advert that is open now, as the overlay and the tests see it.
struct OpenAdvert {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double openedAt = 0;
    double openSeconds = 0;  // below 0: no countdown
};

/// The clock the network waits on and the device facts it reads. The defaults use the running
/// engine: its unscaled time (advanced by the frame loop, so headless runs repeat exactly), its
/// reachability and its focus notifications.
struct LocalAdDevice {
    std::function<double()> now;
    std::function<bool()> online;
    std::function<void(bool focused)> notifyFocus;
    static LocalAdDevice FromEngine();
};

/// The advert network of the desktop game and the tests: answers every SDK call from local,
/// configurable behaviour, delivers all results from Poll() on the main thread, and keeps
/// counters per ad unit.
class LocalAdNetwork : public AdvertSdk {
public:
    explicit LocalAdNetwork(LocalAdDevice device = LocalAdDevice::FromEngine(), uint32_t seed = 1);
    ~LocalAdNetwork() override;

    // Configuration. An ad unit's own behaviour wins over its format's, which wins over the
    // default.
    UnitBehaviour defaults;
    void Configure(AdFormat format, UnitBehaviour behaviour);
    void Configure(const std::string& adUnitId, UnitBehaviour behaviour);
    std::vector<AdapterStatus> adapters{{"LocalAdNetwork", AdapterState::Ready}};
    double initialiseDelay = 0.2;

    // AdvertSdk.
    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<FullScreenAd> done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> done) override;
    void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<FullScreenAd> done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& adUnitId) override;
    void Poll() override;

    // What tests, the overlay and the autopilot read and do.
    std::optional<OpenAdvert> Open() const;
    /// Closes the open full-screen advert as its close button does. False when none is open.
    bool CloseOpenAdvert();
    const UnitCounters& Counters(const std::string& adUnitId) const;
    std::vector<BannerState> Banners() const;
    double Now() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace pkg::adsdk
