// Adverts where the played level asks for them, in the real gameplay scene booted as the app
// boots it: the interstitial at the start press, on pause and on the complete screen, the
// rectangle banner with the pause and complete screens, the native advert on the pause screen.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/adsdk/LocalAdNetwork.h"
#include "tests/game/ads/AdvertFixture.h"
#include "tests/support/UiDriver.h"

namespace {

// Boots the whole game with adverts turned on and keeps the network the boot installed, so tests
// can ask it what is open while pressing the real buttons through `ui`.
struct BootedWithAdverts {
    test::Harness h;
    test::UiDriver ui{h};
    // Member initialisers run in order and before the constructor's body, so the level catalogue
    // is already reset when BootGame runs.
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    pkg::adsdk::LocalAdNetwork* network = nullptr;

    BootedWithAdverts() {
        test::FreshRun();
        GameBootOptions options{nullptr, eng::AudioOutput::Null, std::nullopt};
        options.adverts = true;
        BootGame(h.engine(), options);
        // The cast gives null when nothing is installed or when it is another kind of network. The
        // helpers below use the pointer unchecked, so a test has to assert it first.
        network = dynamic_cast<pkg::adsdk::LocalAdNetwork*>(AdSdk::Current());
    }
    // Both flags count: the rectangle can be loaded while hidden, and a visible view may still be
    // waiting for its advert.
    bool RectangleVisible() const {
        for (const auto& b : network->Banners())
            if (b.size == pkg::adsdk::AdSize::MediumRectangle && b.visible && b.loaded) return true;
        return false;
    }
    bool InterstitialOpen() const {
        const auto open = network->Open();
        return open && open->format == pkg::adsdk::AdFormat::Interstitial;
    }
    void CloseAdvert() {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on to its
        // next check.
        ASSERT_TRUE(ui.Tap("Test Advert Close Button"));
        h.Step(2);
    }
};

TEST(GameplayAdverts, TheStartPressPauseAndCompleteScreenShowTheirAdverts) {
    BootedWithAdverts b;
    ASSERT_TRUE(b.network) << "the boot installs the local advert network";
    ASSERT_TRUE(AdsManager::ins);
    b.h.StepSeconds(2);  // the formats load a second after start
    // With StartPress::Player the level waits for the Start button, so the check before the tap
    // can prove that loading the level alone opens no interstitial.
    ASSERT_TRUE(StartLevel(b.h.engine(), LevelChoice::Career(2), StartPress::Player));
    b.h.Step(2);
    EXPECT_FALSE(b.InterstitialOpen());
    ASSERT_TRUE(b.ui.Tap("Start Button"));
    b.h.Step(2);
    EXPECT_TRUE(b.InterstitialOpen()) << "the start press asks for an interstitial";
    EXPECT_TRUE(b.ui.Find("Test Advert")) << "drawn over the game";
    b.CloseAdvert();
    EXPECT_FALSE(b.network->Open());

    // Each step uses up one interstitial. Without this wait the pause press could find none loaded
    // and the check would fail for the wrong reason.
    b.h.StepSeconds(3);  // the next interstitial loads after the close
    ASSERT_TRUE(b.ui.Tap("Pause Button"));
    b.h.Step(2);
    EXPECT_TRUE(b.InterstitialOpen()) << "pausing asks for an interstitial";
    EXPECT_TRUE(b.RectangleVisible());
    eng::GameObject* native = b.h.scene().Find("Native Ad", true);
    ASSERT_TRUE(native);
    EXPECT_TRUE(native->activeSelf()) << "the native advert shows with the pause screen";
    b.CloseAdvert();
    b.h.StepSeconds(3);  // paused: the advert network runs on unscaled time
    ASSERT_TRUE(b.ui.Tap("Resume Button"));
    b.h.Step(2);
    EXPECT_FALSE(b.RectangleVisible());
    EXPECT_FALSE(native->activeSelf());

    // Taken before the level completes and compared after two seconds with the interstitial still
    // open, so time counted behind the advert would show as a difference.
    const int timer = LevelsManager::totalSecondsElapsed;
    GameManager::ins->LevelCompeleted();
    b.h.Step(2);
    EXPECT_TRUE(b.InterstitialOpen()) << "the complete screen asks for an interstitial";
    EXPECT_TRUE(b.RectangleVisible());
    b.h.StepSeconds(2);
    EXPECT_EQ(LevelsManager::totalSecondsElapsed, timer) << "an advert on the complete screen "
                                                            "adds nothing to the level's time";
}

// With no network and no coordinator installed, the level must still start, pause, resume and
// complete. StartPress::Now begins play without the button, so the calls go straight to
// GameManager.
TEST(GameplayAdverts, WithoutAdvertsTheLevelSkipsEveryAdvertStep) {
    test::FreshRun();
    test::Harness h;
    eng::DataAssets::Reset<LevelDataContainer>();
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    EXPECT_FALSE(AdSdk::Current());
    EXPECT_FALSE(Adverts::Current());
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::Career(2), StartPress::Now));
    h.Step(2);
    GameManager::ins->BTNPause();
    GameManager::ins->BTNResume();
    GameManager::ins->LevelCompeleted();
    h.Step(2);
    // Passing true lets Find return the object although it is inactive. It is still part of the
    // scene without adverts; it just stays hidden.
    EXPECT_FALSE(h.scene().Find("Native Ad", true)->activeSelf());
}

}  // namespace
