#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pkg::adsdk {

/// The advertising SDK as a game sees it, in plain C++. The local advert network of this package
/// implements it for the desktop and the tests; a phone build implements the same interface over
/// its vendor SDK. Every callback and event arrives from Poll() on the main thread, never inside
/// the call that caused it.

/// An SDK event: handlers added in order and all called, in that order, on each raise. Adverts are
/// short-lived objects, so handlers live as long as the advert.
template <class... Args>
class Signal {
public:
    void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Raise(Args... args) const {
        const auto handlers = handlers_;  // a handler may add another
        for (const auto& h : handlers) h(args...);
    }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
};

struct AdRequest {
    std::vector<std::string> keywords;
    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

struct AdError {
    std::string message;
};
/// A paid event: the value in micros of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// The room a banner view of a size takes on screen, in the reference units of a 1920 x 1080 UI
/// canvas: what the local overlay draws, and what a game's screens keep free where the view sits.
struct AdFootprint {
    float width = 0, height = 0;
};
constexpr AdFootprint FootprintOf(AdSize size) {
    return size == AdSize::MediumRectangle ? AdFootprint{400, 333} : AdFootprint{728, 90};
}

/// A loaded interstitial, rewarded or app-open advert. One use: once shown or destroyed it can
/// never show again.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    Signal<AdValue> OnAdPaid;
    Signal<> OnAdImpressionRecorded;
    Signal<> OnAdClicked;
    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;
    Signal<AdError> OnAdFullScreenContentFailed;
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::Show;
    /// Shows it; `earned` runs when the watcher has earned the reward (before the close).
    virtual void Show(std::function<void(const AdReward&)> earned) = 0;
};

/// A banner or rectangle view at a fixed place on the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    Signal<> OnBannerAdLoaded;
    Signal<AdError> OnBannerAdLoadFailed;
    Signal<> OnAdImpressionRecorded;
    Signal<> OnAdClicked;
    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;
    Signal<AdValue> OnAdPaid;
};

/// Square RGBA pixels of a native advert's icon.
struct AdImage {
    int size = 0;
    std::vector<uint8_t> rgba;
};

class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual const AdImage& GetIconTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
};

class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    Signal<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    Signal<AdError> OnAdFailedToLoad;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdvertSdk {
public:
    virtual ~AdvertSdk() = default;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<FullScreenAd> done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> done) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             LoadCallback<FullScreenAd> done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& adUnitId) = 0;
    /// Delivers what became due: load results, show events, banner events. Once per frame.
    virtual void Poll() = 0;
};

}  // namespace pkg::adsdk
