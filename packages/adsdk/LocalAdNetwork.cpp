/*
 * Answers advert SDK calls from configured behaviour: a load picks its outcome at once and queues
 * a closure in a time-ordered map, and Poll() runs the closures whose time has come. Core holds
 * what the pieces share, such as the queue, the random generator, the counters and the one open
 * full-screen advert. The network owns Core, while adverts, banner views and native loaders keep
 * weak references to it. Showing and closing an advert use the same queue, so its events also
 * arrive from Poll(), in order.
 */
#include "packages/adsdk/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace pkg::adsdk {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app-open";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::RecBanner:
            return "rectangle banner";
        case AdFormat::Native:
            return "native";
    }
    return "?";
}

// Each hook looks the engine up when called instead of keeping a pointer, so the device can be
// built before an engine exists. Without one the clock reads 0, the device counts as online and
// focus changes are dropped.
LocalAdDevice LocalAdDevice::FromEngine() {
    LocalAdDevice d;
    d.now = [] {
        auto* engine = eng::Engine::TryCurrent();
        return engine ? engine->time().unscaledTime : 0.0;
    };
    d.online = [] {
        auto* engine = eng::Engine::TryCurrent();
        return !engine || engine->application().internetReachability() !=
                              eng::NetworkReachability::NotReachable;
    };
    d.notifyFocus = [](bool focused) {
        if (auto* engine = eng::Engine::TryCurrent()) engine->application().NotifyFocus(focused);
    };
    return d;
}

// State shared by the network and the objects it hands out. Queued closures may hold it strongly
// while it holds the queue, a cycle that the network's destructor breaks by emptying `due`.
struct LocalAdNetwork::Core {
    LocalAdDevice device;
    std::mt19937 random;
    // Points at the network's public `defaults`, so a change made there after construction reaches
    // later loads.
    UnitBehaviour* defaults = nullptr;
    std::map<AdFormat, UnitBehaviour> byFormat;
    std::map<std::string, UnitBehaviour> byUnit;
    std::map<std::string, UnitCounters> counters;
    // Due calls in time order; the sequence number keeps calls due together in the order made.
    std::map<std::pair<double, uint64_t>, std::function<void()>> due;
    uint64_t sequence = 0;
    // The SDK holds the advert that is open, as a phone's does, whoever else lets it go.
    std::shared_ptr<class LocalFullScreenAd> open;
    // Weak, so the list does not keep a banner alive; Banners() drops the entries that have
    // expired.
    std::vector<std::weak_ptr<BannerState>> banners;

    double Now() const { return device.now ? device.now() : 0.0; }
    bool Online() const { return !device.online || device.online(); }
    void At(double when, std::function<void()> fn) {
        due.emplace(std::make_pair(when, sequence++), std::move(fn));
    }
    void Soon(std::function<void()> fn) { At(Now(), std::move(fn)); }
    // Returns a copy taken when the load starts, so a Configure() before the answer arrives
    // affects only later loads.
    UnitBehaviour Behaviour(AdFormat format, const std::string& unit) const {
        if (auto it = byUnit.find(unit); it != byUnit.end()) return it->second;
        if (auto it = byFormat.find(format); it != byFormat.end()) return it->second;
        return *defaults;
    }
    /// The error of a load that fails, or none when it fills; nullopt-in-optional means it never
    /// answers.
    std::optional<std::optional<AdError>> LoadAnswer(const UnitBehaviour& b,
                                                     const std::string& unit) {
        // The order of the checks matters: an empty unit id fails even when the unit is set to
        // never answer, and being offline beats the configured outcome.
        if (unit.empty()) return std::optional<AdError>(AdError{"Invalid request: no ad unit id."});
        if (b.failWhenOffline && !Online())
            return std::optional<AdError>(AdError{"Network error: the device is offline."});
        switch (b.load) {
            case LoadOutcome::Fill: {
                std::uniform_real_distribution<double> roll(0, 1);
                // The draw lies in [0, 1), so a rate of 0 never fills, and 0.25 fills on a roll of
                // 0.2 but not of 0.3. A rate of 1 or more skips the draw and leaves the
                // generator's sequence untouched.
                if (b.fillRate >= 1 || roll(random) < b.fillRate)
                    return std::optional<AdError>(std::nullopt);
                return std::optional<AdError>(AdError{"No fill."});
            }
            case LoadOutcome::NoFill:
                return std::optional<AdError>(AdError{"No fill."});
            case LoadOutcome::NetworkError:
                return std::optional<AdError>(AdError{"Network error."});
            case LoadOutcome::InvalidRequest:
                return std::optional<AdError>(AdError{"Invalid request."});
            case LoadOutcome::NeverAnswers:
                // The outer optional is empty, so callers queue nothing; a fill instead returns a
                // present outer optional with no error inside.
                return std::nullopt;
        }
        return std::nullopt;
    }
};

namespace {
using Core = LocalAdNetwork::Core;
}

/// An interstitial, rewarded or app-open advert of the local network.
class LocalFullScreenAd final : public RewardedAd,
                                public std::enable_shared_from_this<LocalFullScreenAd> {
public:
    LocalFullScreenAd(std::weak_ptr<Core> core, AdFormat format, std::string unit, UnitBehaviour b)
        : core_(std::move(core)), format_(format), unit_(std::move(unit)), behaviour_(b) {}

    // Looks at this advert alone: it can be true while another advert is open, and Show() would
    // then fail and use this one up.
    bool CanShowAd() const override { return state_ == State::Ready; }
    void Show() override { Show(nullptr); }
    void Show(std::function<void(const AdReward&)> earned) override;
    void Destroy() override;
    std::string ResponseInfo() const override {
        return std::string("LocalAdNetwork ") + ToString(format_) + " '" + unit_ + "'";
    }

    /// Ends the showing: the reward (when earned) and then the close.
    void Finish(bool earned);
    /// The close button: earned when the advert ran its time (or has no countdown).
    void CloseNow();
    OpenAdvert Describe() const { return {format_, unit_, openedAt_, behaviour_.openSeconds}; }

private:
    // Ready goes to Showing and ends in Used, either straight from the timer or through Closing
    // after a press of the close button. A failed open or Destroy() leads from Ready to Used.
    enum class State { Ready, Showing, Closing, Used };
    void FailToOpen(std::shared_ptr<Core> core, std::string why);

    std::weak_ptr<Core> core_;
    AdFormat format_;
    std::string unit_;
    UnitBehaviour behaviour_;
    State state_ = State::Ready;
    std::function<void(const AdReward&)> earned_;
    double openedAt_ = 0;
    uint64_t showing_ = 0;
};

// Reports through the queue, so the handler runs from Poll() and not inside Show(). The captured
// `self` keeps the advert alive until then.
void LocalFullScreenAd::FailToOpen(std::shared_ptr<Core> core, std::string why) {
    auto self = shared_from_this();
    core->Soon([self, core, why] {
        ++core->counters[self->unit_].failedOpens;
        self->OnAdFullScreenContentFailed.Raise(AdError{why});
    });
}

void LocalFullScreenAd::Show(std::function<void(const AdReward&)> earned) {
    auto core = core_.lock();
    if (!core) return;
    ++core->counters[unit_].shows;
    if (state_ != State::Ready) return FailToOpen(core, "The advert was already used.");
    state_ = State::Used;  // single use from here on, whatever happens next
    if (behaviour_.show == ShowOutcome::FailedToOpen)
        return FailToOpen(core, "The advert failed to open.");
    if (core->open) return FailToOpen(core, "Another full-screen advert is open.");
    state_ = State::Showing;
    earned_ = std::move(earned);
    openedAt_ = core->Now();
    // Notes the sequence number that the opening call queued below will take; the timer compares
    // it to recognise its own showing.
    showing_ = core->sequence;
    core->open = shared_from_this();
    auto self = shared_from_this();
    // Queued before the timer: with openSeconds 0 and an unmoved clock both have the same due
    // time, and the lower sequence number makes the opening come first.
    core->Soon([self, core] {
        // Insertions leave std::map references valid, so `c` still holds when a handler below
        // starts a load for another unit.
        auto& c = core->counters[self->unit_];
        if (self->behaviour_.focusLoss && core->device.notifyFocus) core->device.notifyFocus(false);
        ++c.opens;
        self->OnAdFullScreenContentOpened.Raise();
        ++c.impressions;
        self->OnAdImpressionRecorded.Raise();
        ++c.paid;
        self->OnAdPaid.Raise(self->behaviour_.paid);
        if (self->behaviour_.show == ShowOutcome::ClickedThenClosed) {
            ++c.clicks;
            self->OnAdClicked.Raise();
        }
    });
    // Opened at 10 with openSeconds 5, the advert finishes at the first Poll() at 15 or later. A
    // close pressed earlier has moved `state_` off Showing, so the timer does not finish it twice.
    if (behaviour_.openSeconds >= 0) {
        const uint64_t showing = showing_;
        core->At(openedAt_ + behaviour_.openSeconds, [self, showing] {
            if (self->state_ == State::Showing && self->showing_ == showing)
                self->Finish(self->behaviour_.show != ShowOutcome::ClosedEarly);
        });
    }
}

void LocalFullScreenAd::CloseNow() {
    auto core = core_.lock();
    if (!core || state_ != State::Showing) return;
    // Closing makes a second press and the pending timer do nothing, while `core->open` stays set
    // until Finish() runs.
    state_ = State::Closing;
    // With openedAt_ 10 and openSeconds 5, a close at 12 has run 2 seconds and earns nothing,
    // while one at 15 does. ClosedEarly earns nothing however long the advert ran.
    const bool ranItsTime =
        behaviour_.openSeconds < 0 || core->Now() - openedAt_ >= behaviour_.openSeconds;
    const bool earned = ranItsTime && behaviour_.show != ShowOutcome::ClosedEarly;
    auto self = shared_from_this();
    core->Soon([self, earned] { self->Finish(earned); });
}

void LocalFullScreenAd::Finish(bool earned) {
    auto core = core_.lock();
    if (!core) return;
    state_ = State::Used;
    // Released before the handlers run, so a close handler can show the next advert at once; the
    // closure that called Finish() still keeps this object alive.
    core->open.reset();
    auto& c = core->counters[unit_];
    // The reward comes before the close event, so game code knows the result when it hears of the
    // close. An interstitial can also arrive with `earned` true, hence the format check.
    if (earned && format_ == AdFormat::Rewarded) {
        ++c.rewards;
        if (earned_) earned_(AdReward{"coins", 1});
    }
    ++c.closes;
    OnAdFullScreenContentClosed.Raise();
    // An advert shown by a close handler opens through the queue, so this focus gain still
    // precedes its focus loss.
    if (behaviour_.focusLoss && core->device.notifyFocus) core->device.notifyFocus(true);
}

// Retires an advert that was not shown yet. One that is showing carries on to its close, since its
// state and `core->open` stay as they are.
void LocalFullScreenAd::Destroy() {
    auto core = core_.lock();
    if (core) ++core->counters[unit_].destroys;
    if (state_ == State::Ready) state_ = State::Used;
}

namespace {

// Works on a BannerState that the network also reads through a weak pointer, so a flag changed
// here shows at the next Banners() call. Destroying is final: later loads are refused and Show()
// has no effect.
class LocalBannerView final : public BannerView,
                              public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(std::weak_ptr<Core> core, std::shared_ptr<BannerState> state)
        : core_(std::move(core)), state_(std::move(state)) {}

    AdFormat Format() const {
        return state_->size == AdSize::Banner ? AdFormat::Banner : AdFormat::RecBanner;
    }
    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || state_->destroyed) return;
        ++core->counters[state_->adUnitId].loads;
        const UnitBehaviour b = core->Behaviour(Format(), state_->adUnitId);
        const auto answer = core->LoadAnswer(b, state_->adUnitId);
        if (!answer) return;
        auto self = shared_from_this();
        core->At(core->Now() + b.loadDelay, [self, core, b, error = *answer] {
            // Destroy() may have come between load and answer. The closure still holds the view,
            // so it is this flag that stops the events.
            if (self->state_->destroyed) return;
            auto& c = core->counters[self->state_->adUnitId];
            if (error) {
                ++c.loadFailures;
                self->OnBannerAdLoadFailed.Raise(*error);
                return;
            }
            ++c.fills;
            self->state_->loaded = true;
            self->OnBannerAdLoaded.Raise();
            // Read after the loaded handlers, so a handler that calls Hide() prevents the
            // impression and the paid event.
            if (self->state_->visible) {
                ++c.impressions;
                self->OnAdImpressionRecorded.Raise();
                ++c.paid;
                self->OnAdPaid.Raise(b.paid);
            }
        });
    }
    void Show() override {
        if (!state_->destroyed) state_->visible = true;
    }
    void Hide() override {
        if (auto core = core_.lock()) ++core->counters[state_->adUnitId].hides;
        state_->visible = false;
    }
    void Destroy() override {
        if (auto core = core_.lock()) ++core->counters[state_->adUnitId].destroys;
        state_->destroyed = true;
        state_->visible = false;
        state_->loaded = false;
    }

private:
    std::weak_ptr<Core> core_;
    std::shared_ptr<BannerState> state_;
};

class LocalNativeAd final : public NativeAd {
public:
    LocalNativeAd(AdImage icon, std::string headline, std::string action)
        : icon_(std::move(icon)), headline_(std::move(headline)), action_(std::move(action)) {}
    const AdImage& GetIconTexture() const override { return icon_; }
    std::string GetHeadlineText() const override { return headline_; }
    std::string GetCallToActionText() const override { return action_; }

private:
    AdImage icon_;
    std::string headline_, action_;
};

// Draws from the network's shared generator, so each native fill also shifts the fill-rate rolls
// that come after it.
std::shared_ptr<NativeAd> MakeNativeContent(std::mt19937& random) {
    static const char* const kHeadlines[] = {
        "Test advert: Harbour Ferries", "Test advert: Tram Tycoon", "Test advert: Night Bakery",
        "Test advert: Bike Share"};
    static const char* const kActions[] = {"Install", "Open", "Learn more", "Play now"};
    // `pick` covers indexes 0 to 3 and must follow the length of both tables. Channels stop at
    // 230, which keeps the disc darker than the white around it.
    std::uniform_int_distribution<int> pick(0, 3), channel(40, 230);
    AdImage icon;
    icon.size = 32;
    const uint8_t r = static_cast<uint8_t>(channel(random)),
                  g = static_cast<uint8_t>(channel(random)),
                  b = static_cast<uint8_t>(channel(random));
    icon.rgba.reserve(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A filled disc of radius 14 around (16, 16): at (16, 3) the sum is 169, under 196, so
            // coloured; at (16, 2) it is 196, so white.
            const bool ring = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 14 * 14;
            icon.rgba.insert(icon.rgba.end(), {ring ? r : uint8_t(255), ring ? g : uint8_t(255),
                                               ring ? b : uint8_t(255), 255});
        }
    return std::make_shared<LocalNativeAd>(std::move(icon), kHeadlines[pick(random)],
                                           kActions[pick(random)]);
}

class LocalNativeLoader final : public NativeAdLoader,
                                public std::enable_shared_from_this<LocalNativeLoader> {
public:
    LocalNativeLoader(std::weak_ptr<Core> core, std::string unit)
        : core_(std::move(core)), unit_(std::move(unit)) {}
    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core) return;
        ++core->counters[unit_].loads;
        const UnitBehaviour b = core->Behaviour(AdFormat::Native, unit_);
        const auto answer = core->LoadAnswer(b, unit_);
        if (!answer) return;
        auto self = shared_from_this();
        core->At(core->Now() + b.loadDelay, [self, core, error = *answer] {
            auto& c = core->counters[self->unit_];
            if (error) {
                ++c.loadFailures;
                self->OnAdFailedToLoad.Raise(*error);
                return;
            }
            ++c.fills;
            self->OnNativeAdLoaded.Raise(MakeNativeContent(core->random));
        });
    }

private:
    std::weak_ptr<Core> core_;
    std::string unit_;
};

// Serves the three full-screen formats: each gets a LocalFullScreenAd, converted to the `Ad` type
// its callback takes. The callback receives either an advert or an error.
template <class Ad>
void LoadFullScreen(const std::shared_ptr<Core>& core, AdFormat format, const std::string& unit,
                    LoadCallback<Ad> done) {
    ++core->counters[unit].loads;
    const UnitBehaviour b = core->Behaviour(format, unit);
    const auto answer = core->LoadAnswer(b, unit);
    if (!answer) return;  // never answers
    std::weak_ptr<Core> weak = core;
    // Copies `b`, so the advert is later shown with the behaviour it was loaded with.
    core->At(core->Now() + b.loadDelay, [weak, format, unit, b, done, error = *answer] {
        auto c = weak.lock();
        if (!c) return;
        if (error) {
            ++c->counters[unit].loadFailures;
            if (done) done(nullptr, error);
            return;
        }
        ++c->counters[unit].fills;
        if (done) done(std::make_shared<LocalFullScreenAd>(weak, format, unit, b), std::nullopt);
    });
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdDevice device, uint32_t seed)
    : core_(std::make_shared<Core>()) {
    core_->device = std::move(device);
    core_->random.seed(seed);
    core_->defaults = &defaults;
}

LocalAdNetwork::~LocalAdNetwork() {
    core_->due.clear();  // pending answers die with the network
}

void LocalAdNetwork::Configure(AdFormat format, UnitBehaviour behaviour) {
    core_->byFormat[format] = behaviour;
}
void LocalAdNetwork::Configure(const std::string& adUnitId, UnitBehaviour behaviour) {
    core_->byUnit[adUnitId] = behaviour;
}

void LocalAdNetwork::Initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
    // The bare `this` relies on the destructor emptying the queue. `adapters` is read at delivery,
    // so changes made during the delay are reported.
    core_->At(core_->Now() + initialiseDelay, [this, done] {
        if (done) done(adapters);
    });
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                      LoadCallback<FullScreenAd> done) {
    LoadFullScreen<FullScreenAd>(core_, AdFormat::Interstitial, adUnitId, std::move(done));
}
void LocalAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                                  LoadCallback<RewardedAd> done) {
    LoadFullScreen<RewardedAd>(core_, AdFormat::Rewarded, adUnitId, std::move(done));
}
void LocalAdNetwork::LoadAppOpen(const std::string& adUnitId, const AdRequest&,
                                 LoadCallback<FullScreenAd> done) {
    LoadFullScreen<FullScreenAd>(core_, AdFormat::AppOpen, adUnitId, std::move(done));
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
    // Like a phone SDK, a new view is visible; it shows content once an advert has loaded.
    auto state = std::make_shared<BannerState>(BannerState{adUnitId, size, position, false, true});
    core_->banners.push_back(state);
    return std::make_shared<LocalBannerView>(core_, state);
}

std::shared_ptr<NativeAdLoader> LocalAdNetwork::CreateNativeLoader(const std::string& adUnitId) {
    return std::make_shared<LocalNativeLoader>(core_, adUnitId);
}

void LocalAdNetwork::Poll() {
    const double now = core_->Now();
    // Calls made while polling that are already due run in this poll too; the bound stops a
    // handler that keeps re-arming itself at once from holding the frame.
    for (int i = 0; i < 10000 && !core_->due.empty(); ++i) {
        auto first = core_->due.begin();
        // The map is sorted by time, so nothing after this entry is due either. A load made at 10
        // with a delay of 0.5 waits at 10.4 and is answered at 10.6.
        if (first->first.first > now) break;
        // Taken out before it runs, since the call may add entries to `due` and must not be found
        // again.
        auto fn = std::move(first->second);
        core_->due.erase(first);
        fn();
    }
}

std::optional<OpenAdvert> LocalAdNetwork::Open() const {
    if (core_->open) return core_->open->Describe();
    return std::nullopt;
}

bool LocalAdNetwork::CloseOpenAdvert() {
    if (!core_->open) return false;
    core_->open->CloseNow();
    return true;
}

const UnitCounters& LocalAdNetwork::Counters(const std::string& adUnitId) const {
    // Asking about an unknown unit inserts a zeroed entry. The reference goes on showing later
    // counts while the network lives.
    return core_->counters[adUnitId];
}

std::vector<BannerState> LocalAdNetwork::Banners() const {
    std::vector<BannerState> out;
    // Expired entries are removed on reading, despite the const: the shared_ptr does not pass
    // constness on to Core.
    auto& list = core_->banners;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }),
               list.end());
    for (auto& w : list)
        if (auto s = w.lock()) out.push_back(*s);
    return out;
}

double LocalAdNetwork::Now() const {
    return core_->Now();
}

}  // namespace pkg::adsdk
