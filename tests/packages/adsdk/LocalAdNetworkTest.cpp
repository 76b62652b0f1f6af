/*
 * Drives the local advert network on a clock that moves only when a test moves it, so delays of
 * many seconds run at once. Loads and full-screen shows only register a request; their answers and
 * events come out of a later poll, and several tests check that the call itself delivers nothing.
 * The fixture ties the two together by moving the time and then polling, and the rewarded helpers
 * build load, record and show on top of that. Results are judged by the order of logged events and
 * by the network's counters per unit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packages/adsdk/LocalAdNetwork.h"

namespace {

using namespace pkg::adsdk;

/// A network on a hand-driven clock, with the device's network and focus under the test's hand.
struct Fixture {
    double now = 0;
    bool online = true;
    std::vector<bool> focus;
    std::vector<std::string> log;
    // The three lambdas hold the address of this fixture, so it must stay where it was built. As
    // the last member, the network is built after the state they use and destroyed before it. The
    // 7 is the seed for its random draws.
    LocalAdNetwork network{LocalAdDevice{[this] { return now; }, [this] { return online; },
                                         [this](bool f) { focus.push_back(f); }},
                           7};

    // The time moves before the poll, so whatever falls due within the step is seen by it. A step
    // of 0 delivers what is already due.
    void Advance(double seconds) {
        now += seconds;
        network.Poll();
    }
};

// `answered` is kept apart from the other two so that a load that never calls back can be told
// from one that calls back without an advert.
struct Loaded {
    bool answered = false;
    std::shared_ptr<RewardedAd> ad;
    std::optional<AdError> error;
};

// The callback shares ownership of the result, so a load answered late, or never, does not write
// into a dead stack frame. The behaviour of `unit` has to be configured before this call.
std::shared_ptr<Loaded> LoadRewarded(Fixture& f, const std::string& unit) {
    auto out = std::make_shared<Loaded>();
    f.network.LoadRewarded(unit, AdRequest{},
                           [out](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                               out->answered = true;
                               out->ad = std::move(ad);
                               out->error = std::move(error);
                           });
    return out;
}

/// Records every event of a full-screen advert in the order it came.
void Record(FullScreenAd& ad, std::vector<std::string>& log) {
    // The handlers keep a reference to `log`, which must therefore outlive every event the advert
    // can still raise.
    ad.OnAdFullScreenContentOpened.Add([&log] { log.push_back("opened"); });
    ad.OnAdImpressionRecorded.Add([&log] { log.push_back("impression"); });
    // The value is in millionths of a currency unit, so "paid 1500" stands for 0.0015.
    ad.OnAdPaid.Add([&log](AdValue v) { log.push_back("paid " + std::to_string(v.valueMicros)); });
    ad.OnAdClicked.Add([&log] { log.push_back("clicked"); });
    ad.OnAdFullScreenContentClosed.Add([&log] { log.push_back("closed"); });
    ad.OnAdFullScreenContentFailed.Add(
        [&log](AdError e) { log.push_back("failed: " + e.message); });
}

/// Loads a rewarded advert with the given behaviour, shows it, runs `seconds` more of the clock
/// and returns the event log, which goes on filling as long as the fixture lives.
const std::vector<std::string>& ShowRewarded(Fixture& f, UnitBehaviour b, double seconds) {
    f.network.Configure("r", b);
    auto got = LoadRewarded(f, "r");
    // The clock moves by exactly the load delay, so a load must count as due when its time is
    // reached, not only once it is passed.
    f.Advance(b.loadDelay);
    EXPECT_TRUE(got->ad);
    std::vector<std::string>& log = f.log;
    // The expectation above does not stop the function, so a missing advert has to be caught
    // before it is dereferenced.
    if (!got->ad) return log;
    Record(*got->ad, log);
    auto ad = got->ad;
    ad->Show([&log](const AdReward&) { log.push_back("reward"); });
    EXPECT_TRUE(log.empty()) << "nothing inside the show call";
    // The advert is spent by the show call itself, before its opened event has arrived.
    EXPECT_FALSE(ad->CanShowAd());
    // Short steps give events due at different times separate polls. Rounding can add a step: ten
    // additions of 0.1 stay just under 1, so a `seconds` of 1 runs eleven steps, or 1.1 s.
    for (double t = 0; t < seconds; t += 0.1) f.Advance(0.1);
    return log;
}

TEST(LocalAdNetwork, LoadOutcomesArriveAfterTheDelayFromPollOnly) {
    struct Case {
        LoadOutcome outcome;
        bool answers, fills;
        // An empty text means that no error is expected, and the error checks are then skipped.
        const char* error;
    };
    const Case cases[] = {
        {LoadOutcome::Fill, true, true, ""},
        {LoadOutcome::NoFill, true, false, "No fill."},
        {LoadOutcome::NetworkError, true, false, "Network error."},
        {LoadOutcome::InvalidRequest, true, false, "Invalid request."},
        {LoadOutcome::NeverAnswers, false, false, ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The behaviour is set for the whole format, and "unit", having none of its own, takes it
        // over.
        f.network.Configure(AdFormat::Rewarded, UnitBehaviour{.load = c.outcome, .loadDelay = 1});
        auto got = LoadRewarded(f, "unit");
        EXPECT_FALSE(got->answered) << "never inside the load call";
        f.Advance(0.9);
        EXPECT_FALSE(got->answered) << "not before the delay";
        // This brings the clock to 1.1 s, just past the delay of 1 s. The further 100 s give an
        // outcome that should never answer ample time to prove it.
        f.Advance(0.2);
        f.Advance(100);
        EXPECT_EQ(got->answered, c.answers) << static_cast<int>(c.outcome);
        EXPECT_EQ(got->ad != nullptr, c.fills) << static_cast<int>(c.outcome);
        if (*c.error) {
            ASSERT_TRUE(got->error);
            EXPECT_EQ(got->error->message, c.error);
        }
        // A load is counted when it is asked for, even if no answer follows; a fill is counted
        // only when an advert is handed out.
        EXPECT_EQ(f.network.Counters("unit").loads, 1);
        EXPECT_EQ(f.network.Counters("unit").fills, c.fills ? 1 : 0);
    }
}

TEST(LocalAdNetwork, ShowOutcomesRaiseTheirEventsInOrder) {
    using V = std::vector<std::string>;
    struct Case {
        ShowOutcome show;
        V events;
    };
    // The reward comes before the close and is missing when the advert is closed early. A failed
    // opening raises its failure alone, with no impression, payment or close.
    const Case cases[] = {
        {ShowOutcome::WatchedToEnd, V{"opened", "impression", "paid 1500", "reward", "closed"}},
        {ShowOutcome::ClosedEarly, V{"opened", "impression", "paid 1500", "closed"}},
        {ShowOutcome::ClickedThenClosed,
         V{"opened", "impression", "paid 1500", "clicked", "reward", "closed"}},
        {ShowOutcome::FailedToOpen, V{"failed: The advert failed to open."}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The clock runs for 3 s against 2 s of open time, so an advert that opened has also
        // closed by the end.
        EXPECT_EQ(ShowRewarded(f, UnitBehaviour{.show = c.show, .openSeconds = 2}, 3), c.events)
            << static_cast<int>(c.show);
        EXPECT_FALSE(f.network.Open());
    }
}

TEST(LocalAdNetwork, AnAdvertStaysOpenForItsTimeOrUntilItsCloseButton) {
    Fixture f;
    // Only about 1 s of the 5 s countdown has passed when the helper returns, so the advert is
    // still on screen.
    const auto& log = ShowRewarded(f, UnitBehaviour{.openSeconds = 5}, 1);
    ASSERT_TRUE(f.network.Open());
    EXPECT_EQ(f.network.Open()->format, AdFormat::Rewarded);
    EXPECT_EQ(log.size(), 3u) << "open, impression, paid; no close yet";
    // The close button before the countdown ends: closed early, nothing earned.
    EXPECT_TRUE(f.network.CloseOpenAdvert());
    EXPECT_EQ(log.size(), 3u) << "the close arrives from the next poll";
    // No time has to pass for the close, only a poll.
    f.Advance(0);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_EQ(f.network.Counters("r").rewards, 0);
    EXPECT_FALSE(f.network.Open());
    // The return value tells whether there was an open advert to close: true above, false now.
    EXPECT_FALSE(f.network.CloseOpenAdvert());
    // This carries the clock well past the original 5 s, where the old countdown would have closed
    // the advert a second time.
    f.Advance(10);
    EXPECT_EQ(f.network.Counters("r").closes, 1) << "the countdown of a closed advert is void";

    Fixture g;  // no countdown: it stays open until the test closes it, and the reward counts
    ShowRewarded(g, UnitBehaviour{.openSeconds = -1}, 60);
    ASSERT_TRUE(g.network.Open());
    g.network.CloseOpenAdvert();
    g.Advance(0);
    EXPECT_EQ(g.network.Counters("r").rewards, 1);
    EXPECT_EQ(g.network.Counters("r").closes, 1);
}

TEST(LocalAdNetwork, AnAdvertShowsOnceAndNotAfterItIsDestroyed) {
    Fixture f;
    // Even with no delay the adverts wait for a poll, hence the step of 0 after the loads. Two
    // loads of one unit give two adverts, each with its own used state.
    f.network.Configure(AdFormat::Rewarded, UnitBehaviour{.loadDelay = 0, .openSeconds = 1});
    auto a = LoadRewarded(f, "r");
    auto b = LoadRewarded(f, "r");
    f.Advance(0);
    ASSERT_TRUE(a->ad && b->ad);
    std::vector<std::string> la, lb;
    Record(*a->ad, la);
    Record(*b->ad, lb);
    a->ad->Show();
    // Two seconds outlast the 1 s of open time, so the first show is over before the second is
    // tried. The second then fails because the advert is used, not because another is open.
    f.Advance(2);
    a->ad->Show();
    f.Advance(2);
    EXPECT_EQ(la.back(), "failed: The advert was already used.");
    b->ad->Destroy();
    EXPECT_FALSE(b->ad->CanShowAd());
    b->ad->Show();
    f.Advance(0);
    // Showing a destroyed advert raises the same failure as showing a used one, and nothing else
    // is logged for it.
    EXPECT_EQ(lb, std::vector<std::string>{"failed: The advert was already used."});
    // Only the first show of `a` opened anything; the two refused shows are not counted.
    EXPECT_EQ(f.network.Counters("r").opens, 1);
    EXPECT_EQ(f.network.Counters("r").destroys, 1);
}

TEST(LocalAdNetwork, OfflineLoadsFailWithANetworkError) {
    Fixture f;
    // No behaviour is configured before the first load, so the failure below is what a unit does
    // by default without a network.
    f.online = false;
    auto got = LoadRewarded(f, "r");
    f.Advance(1);
    ASSERT_TRUE(got->answered);
    EXPECT_FALSE(got->ad);
    // The text differs from the plain "Network error." of a scripted failure, so the two causes
    // can be told apart.
    EXPECT_EQ(got->error->message, "Network error: the device is offline.");
    // A new behaviour applies to loads made after it, and the device is still offline for the
    // second one.
    f.network.Configure("r", UnitBehaviour{.failWhenOffline = false});
    auto second = LoadRewarded(f, "r");
    f.Advance(1);
    EXPECT_TRUE(second->ad) << "a unit told to ignore the network still fills";
}

TEST(LocalAdNetwork, AUnitsOwnBehaviourWinsOverItsFormats) {
    Fixture f;
    // Both units are rewarded, so this refusal would hold for "special" too if the next line did
    // not give it a behaviour of its own.
    f.network.Configure(AdFormat::Rewarded, UnitBehaviour{.load = LoadOutcome::NoFill});
    f.network.Configure("special", UnitBehaviour{.load = LoadOutcome::Fill});
    auto plain = LoadRewarded(f, "plain");
    auto special = LoadRewarded(f, "special");
    f.Advance(1);
    EXPECT_FALSE(plain->ad);
    EXPECT_TRUE(special->ad);
}

TEST(LocalAdNetwork, FocusIsLostWhileAPhoneLikeAdvertIsOpen) {
    Fixture f;
    ShowRewarded(f, UnitBehaviour{.openSeconds = 1, .focusLoss = true}, 2);
    // Focus is reported once as lost and once as regained, with no repeats while the advert is
    // open.
    EXPECT_EQ(f.focus, (std::vector<bool>{false, true}));
    Fixture g;
    ShowRewarded(g, UnitBehaviour{.openSeconds = 1}, 2);
    // Without `focusLoss` the callback is not called at all, not even to report that focus is
    // held.
    EXPECT_TRUE(g.focus.empty());
}

TEST(LocalAdNetwork, BannerViewsKeepTheirStateAndPayOnceVisibleAndLoaded) {
    Fixture f;
    auto banner = f.network.CreateBannerView("b", AdSize::Banner, AdPosition::Bottom);
    auto rect = f.network.CreateBannerView("m", AdSize::MediumRectangle, AdPosition::Center);
    int loaded = 0;
    banner->OnBannerAdLoaded.Add([&] { ++loaded; });
    rect->OnBannerAdLoaded.Add([&] { ++loaded; });
    banner->LoadAd({});
    rect->LoadAd({});
    // The view is hidden while its load is still pending. The load must finish without making it
    // visible again.
    rect->Hide();
    EXPECT_EQ(loaded, 0);
    f.Advance(1);
    EXPECT_EQ(loaded, 2);
    // The states are read by index in the order the views were created: 0 is the banner, 1 the
    // rectangle.
    auto states = f.network.Banners();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0].loaded && states[0].visible);
    EXPECT_TRUE(states[1].loaded && !states[1].visible);
    EXPECT_EQ(states[1].size, AdSize::MediumRectangle);
    EXPECT_EQ(f.network.Counters("b").impressions, 1);
    EXPECT_EQ(f.network.Counters("m").impressions, 0) << "a hidden view makes no impression";
    rect->Show();
    // Visibility changes within the call; unlike a load, it needs no poll.
    EXPECT_TRUE(f.network.Banners()[1].visible);
    banner->Destroy();
    banner->LoadAd({});
    banner->Show();
    f.Advance(1);
    EXPECT_EQ(loaded, 2) << "a destroyed view loads nothing";
    // A destroyed view stays in the list, invisible, for as long as its owner holds it, so index 0
    // is still the banner.
    EXPECT_FALSE(f.network.Banners()[0].visible);
    // Dropping the last reference removes the view at once. The one entry left is the destroyed
    // banner, which is still held.
    rect.reset();
    EXPECT_EQ(f.network.Banners().size(), 1u) << "a released view is gone";
}

TEST(LocalAdNetwork, NativeContentIsGeneratedFromTheSeed) {
    auto load = [](uint32_t seed) {
        double now = 0;
        // The network and focus callbacks are left empty: the load must fill without a way to ask
        // whether the device is online.
        LocalAdNetwork net(LocalAdDevice{[&now] { return now; }, nullptr, nullptr}, seed);
        auto loader = net.CreateNativeLoader("n");
        std::shared_ptr<NativeAd> got;
        loader->OnNativeAdLoaded.Add([&](std::shared_ptr<NativeAd> ad) { got = std::move(ad); });
        loader->LoadAd({});
        now = 1;
        net.Poll();
        // The advert is returned after its network and loader are gone, so its texts and icon must
        // not depend on either.
        return got;
    };
    auto a = load(3), b = load(3);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetHeadlineText(), b->GetHeadlineText());
    EXPECT_EQ(a->GetIconTexture().rgba, b->GetIconTexture().rgba);
    EXPECT_FALSE(a->GetHeadlineText().empty());
    EXPECT_FALSE(a->GetCallToActionText().empty());
    // The icon is 32 by 32 pixels with four bytes each, 4096 bytes in all.
    EXPECT_EQ(a->GetIconTexture().rgba.size(), 32u * 32u * 4u);
}

TEST(LocalAdNetwork, InitialisationReportsTheScriptedAdapters) {
    Fixture f;
    // The adapters must be set before initialisation, whose callback reports them from a later
    // poll and in this order.
    f.network.adapters = {{"Alpha", AdapterState::Ready}, {"Beta", AdapterState::NotReady}};
    std::vector<AdapterStatus> got;
    f.network.Initialize([&](const std::vector<AdapterStatus>& a) { got = a; });
    EXPECT_TRUE(got.empty());
    f.Advance(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].name, "Beta");
    EXPECT_EQ(got[1].state, AdapterState::NotReady);
}

TEST(LocalAdNetwork, AFillRateDrawsFromTheSeedSoRunsRepeat) {
    auto fills = [](uint32_t seed) {
        double now = 0;
        LocalAdNetwork net(LocalAdDevice{[&now] { return now; }, nullptr, nullptr}, seed);
        net.Configure(AdFormat::Interstitial, UnitBehaviour{.fillRate = 0.5, .loadDelay = 0});
        std::string pattern;
        for (int i = 0; i < 32; ++i)
            net.LoadInterstitial("i", {}, [&](std::shared_ptr<FullScreenAd> ad, auto) {
                // Each answer adds one character, so the string records the draws in the order
                // they were answered.
                pattern += ad ? '1' : '0';
            });
        // With no load delay all 32 loads are due at once, and this single poll must answer them
        // before the string is returned.
        net.Poll();
        return pattern;
    };
    EXPECT_EQ(fills(5), fills(5));
    // Equal strings alone would also come from a rate that is ignored, so the pattern must hold at
    // least one fill and one refusal.
    EXPECT_NE(fills(5).find('1'), std::string::npos);
    EXPECT_NE(fills(5).find('0'), std::string::npos);
}

}  // namespace
