// The banner, rectangle, app-open and native formats through the local advert network.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerAdManager.h"
#include "game/ads/NativeAdHandler.h"
#include "game/ads/RecBannerManager.h"
#include "tests/game/ads/AdvertFixture.h"

namespace {

using test::AdvertRig;

// Gives the first view with this unit id, or null when there is none. The pointer leads into
// `views`, so the list has to outlive its use; callers that keep the pointer keep the list in a
// local first.
const pkg::adsdk::BannerState* ViewOf(const std::vector<pkg::adsdk::BannerState>& views,
                                      const std::string& unit) {
    for (const auto& v : views)
        if (v.adUnitId == unit) return &v;
    return nullptr;
}

// Nothing exists at 0.9 s, and by 1.9 s both views are loaded. The rectangle is loaded hidden, so
// showing and hiding it later only changes its visibility.
TEST(Banners, TheBannerLoadsAfterASecondAndTheRectangleWaitsOutOfSight) {
    AdvertRig rig;
    rig.h.StepSeconds(0.9);
    EXPECT_TRUE(rig.network->Banners().empty());
    rig.h.StepSeconds(1.0);
    const auto views = rig.network->Banners();
    const auto* banner = ViewOf(views, "citybus-local/banner");
    const auto* rect = ViewOf(views, "citybus-local/rectangle");
    ASSERT_TRUE(banner && rect);
    EXPECT_TRUE(banner->loaded && banner->visible);
    EXPECT_TRUE(rect->loaded);
    EXPECT_FALSE(rect->visible);
    EXPECT_EQ(rect->size, pkg::adsdk::AdSize::MediumRectangle);

    rig.ads->ShowRecBanner();
    EXPECT_TRUE(ViewOf(rig.network->Banners(), "citybus-local/rectangle")->visible);
    rig.ads->HideRecBanner();
    EXPECT_FALSE(ViewOf(rig.network->Banners(), "citybus-local/rectangle")->visible);

    // A gameplay-scene start loads a fresh advert into the same banner view.
    rig.ads->LoadBanner();
    rig.h.StepSeconds(1);
    // Two loads with no destroy show that the second request went into the existing view instead
    // of replacing it.
    EXPECT_EQ(rig.Count("citybus-local/banner").loads, 2);
    EXPECT_EQ(rig.Count("citybus-local/banner").destroys, 0);
}

// The switch stops the timed loads and LoadBanner, but not ShowRecBanner, which makes its own
// request when no rectangle view exists. The listener count shows that this view reports its load
// through the manager's event.
TEST(Banners, WithTheSwitchOffPausingOnlineStillRequestsARectangle) {
    AdvertRig rig(AdvertSettings{.bannerOn = false});
    int loaded = 0;
    rig.ads->RecBannerAdManager->OnAdLoadedEvent.AddPersistentListener([&] { ++loaded; });
    rig.ads->HideRecBanner();  // before any view: nothing happens
    rig.h.StepSeconds(3);
    rig.ads->LoadBanner();
    rig.h.StepSeconds(1);
    EXPECT_TRUE(rig.network->Banners().empty()) << "no banner and no preloaded rectangle";
    rig.ads->ShowRecBanner();  // the request path ignores the switch
    rig.h.StepSeconds(1);
    const auto banners = rig.network->Banners();
    const auto* rect = ViewOf(banners, "citybus-local/rectangle");
    ASSERT_TRUE(rect);
    EXPECT_TRUE(rect->loaded && rect->visible);
    EXPECT_EQ(loaded, 1) << "views of the request path raise the scene events";
}

/// The device's local clock, under the test's hand.
struct Clock {
    eng::DateTime now{2026, 12, 24, 10, 0, 0};
    // The engine's clock callback reads `now` through this object, so a test can move time by
    // assigning to it. The Clock is declared before the rig so that it outlives the engine.
    void Install(eng::Engine& e) {
        e.application().SetClock([this] { return now; });
    }
};

TEST(AppOpen, TheFirstFocusNotificationNeverShowsOneLaterReturnsDo) {
    Clock clock;
    AdvertRig rig({}, {}, [&](eng::Engine& e) { clock.Install(e); });
    // Time for the app-open advert to load, so that the missing advert after the first
    // notification comes from the skip rule and not from an empty slot.
    rig.h.StepSeconds(2);
    auto& app = rig.h.engine().application();
    app.NotifyFocus(true);  // the game opening
    rig.h.Step(2);
    EXPECT_FALSE(rig.network->Open());
    app.NotifyFocus(false);  // going away shows nothing
    rig.h.Step(2);
    EXPECT_FALSE(rig.network->Open());
    app.NotifyFocus(true);
    ASSERT_TRUE(rig.Opened());
    EXPECT_EQ(rig.network->Open()->format, pkg::adsdk::AdFormat::AppOpen);
    rig.CloseAdvert();
    rig.h.StepSeconds(1);
    EXPECT_EQ(rig.Count("citybus-local/app-open").loads, 2) << "the next one loads after a close";
}

TEST(AppOpen, NoneWithinTwoSecondsOfAFullScreenAdvert) {
    AdvertRig rig;
    ASSERT_TRUE(rig.InterstitialReady());
    auto& app = rig.h.engine().application();
    app.NotifyFocus(true);  // the first notification
    rig.ads->ShowInterstitialAd();
    ASSERT_TRUE(rig.Opened());
    rig.CloseAdvert();
    // Away and back with no frame between, right after the close, so the two-second flag is still
    // up.
    app.NotifyFocus(false);
    app.NotifyFocus(true);
    rig.h.Step(3);
    EXPECT_FALSE(rig.network->Open()) << "switched away and back within 2 s";
    // Past the two seconds. The next focus notification opens the advert even though no loss of
    // focus came before it.
    rig.h.StepSeconds(2.5);
    app.NotifyFocus(true);
    EXPECT_TRUE(rig.Opened());
}

TEST(AppOpen, AnAdvertFourHoursOldOrMoreIsNotShown) {
    struct Case {
        int minutesLater;
        bool shows;
    };
    // Loaded at about 10:00, the advert still shows at 13:59 (239 minutes) and is refused at 14:00
    // (240). Forty days later it is 10:00 again, on 2 February 2027, so a check that looked only
    // at the time of day would take the advert for new.
    for (const Case c : {Case{239, true}, Case{240, false}, Case{60 * 24 * 40, false}}) {
        Clock clock;
        AdvertRig rig({}, {}, [&](eng::Engine& e) { clock.Install(e); });
        rig.h.StepSeconds(2);
        auto& app = rig.h.engine().application();
        // Uses up the first notification, which shows nothing at any age; the one after the clock
        // change is the one under test.
        app.NotifyFocus(true);
        clock.now = AddSeconds(clock.now, c.minutesLater * 60);
        app.NotifyFocus(true);
        rig.h.Step(3);
        EXPECT_EQ(rig.network->Open().has_value(), c.shows) << c.minutesLater;
    }
}

TEST(AppOpen, LocalCalendarArithmeticCrossesMonthsAndYears) {
    // 22:30 plus four hours passes midnight, the month end and the year end at once, giving 02:30
    // on 1 January 2027.
    const eng::DateTime t = AddSeconds({2026, 12, 31, 22, 30, 0}, 4 * 3600);
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 2);
    EXPECT_EQ(t.minute, 30);
    // 2024 is a leap year, so 29 February lies between the two dates and the gap is two days,
    // 172800 seconds, not one.
    EXPECT_EQ(LocalSeconds({2024, 3, 1, 0, 0, 0}) - LocalSeconds({2024, 2, 28, 0, 0, 0}),
              2 * 86400);
}

TEST(Native, LoadsItsContentAndShowsWithThePauseScreen) {
    AdvertRig rig;
    NativeAdHandler* handler = nullptr;
    rig.h.Build([&](eng::Scene& s) { handler = BuildNativeAdDisplay(s); });
    rig.h.StepSeconds(1);
    ASSERT_TRUE(handler->nativeAdLoaded);
    EXPECT_FALSE(handler->heading->text.empty());
    EXPECT_FALSE(handler->desc->text.empty());
    EXPECT_TRUE(handler->iconImage->texture);
    // Once the icon has its texture the background is off, while the parent object stays hidden:
    // loading fills in the display and only the pause press reveals it.
    EXPECT_FALSE(handler->IconBackGround->activeSelf());
    EXPECT_FALSE(handler->nativeAdParent->activeSelf());
    handler->BTNPausePressed();
    EXPECT_TRUE(handler->nativeAdParent->activeSelf());
    // Pausing raises the canvas to order 2 and resuming drops it to -1, so the order has to change
    // together with the parent's active state.
    EXPECT_EQ(handler->nativeAdCanvasCamera->sortingOrder, 2);
    handler->BTNResumedPressed();
    EXPECT_FALSE(handler->nativeAdParent->activeSelf());
    EXPECT_EQ(handler->nativeAdCanvasCamera->sortingOrder, -1);
}

TEST(Native, WithTheSwitchOffNothingIsRequested) {
    AdvertRig rig(AdvertSettings{.nativeOn = false});
    NativeAdHandler* handler = nullptr;
    rig.h.Build([&](eng::Scene& s) { handler = BuildNativeAdDisplay(s); });
    // Twice the time the test above needs for a finished load, so zero loads is a real refusal.
    rig.h.StepSeconds(2);
    EXPECT_FALSE(handler->nativeAdLoaded);
    EXPECT_EQ(rig.Count("citybus-local/native").loads, 0);
}

}  // namespace
