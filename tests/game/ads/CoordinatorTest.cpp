// The advert coordinator and its full-screen formats driven through the local advert network:
// payouts on close, the pending reward type, the two-second flags, offline, a second coordinator.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/Preferences.h"
#include "game/ads/RewardAdsEvent.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "tests/game/ads/AdvertFixture.h"

namespace {

using test::AdvertRig;

/// The gameplay scene's reward events with a counter on each.
struct SceneRewards {
    // These count only the four payouts that go through the scene's RewardAdsEvent. The bus and
    // level unlocks and the cash are checked apart from them.
    int fuelStation = 0, fuelFinished = 0, health = 0, toll = 0;
    // The listeners capture `this`, so the object has to stay where it was built and must not be
    // copied or moved while adverts can still pay.
    explicit SceneRewards(eng::Scene& scene) {
        auto* events = scene.CreateObject("RewardAdsEvent")->AddComponent<RewardAdsEvent>();
        events->FuelStationAd.AddPersistentListener([this] { ++fuelStation; });
        events->FuelFinishedAd.AddPersistentListener([this] { ++fuelFinished; });
        events->HealthZeroAd.AddPersistentListener([this] { ++health; });
        events->TollPlazaAd.AddPersistentListener([this] { ++toll; });
    }
    // A total of zero rules out the four scene events only, so the tests about unpaid adverts
    // check the cash balance too.
    int Total() const { return fuelStation + fuelFinished + health + toll; }
};

// Each case gets a rig of its own, so the counters, the event log and the waiting advert start
// fresh, and a payout left over from one type cannot be counted for the next.
TEST(RewardedAdverts, EveryTypePaysOnTheCloseOfAnAdvertWatchedToTheEnd) {
    struct Case {
        // A plain int, since the table also tries 7 and -1, for which no reward is expected. It is
        // cast to RewardAdType just before the show.
        int type;
        const char* event;  // empty: nothing is logged
        // The first six are how often each target must be called. `cash` is the gain over the
        // starting 500, not the final balance.
        int fuelStation, fuelFinished, health, toll, unlockBus, unlockLevel, cash;
    };
    // Type 4 is the one row with two effects: the unlock callback runs once and the balance goes
    // from 500 to 1500. The rows for 7 and -1 still count as earned on the network, yet they must
    // pay nothing and log nothing.
    const Case cases[] = {
        {0, "Reward_Given_for_FuelStation", 1, 0, 0, 0, 0, 0, 0},
        {1, "Reward_Given_for_Refilling_On_Road", 0, 1, 0, 0, 0, 0, 0},
        {2, "Reward_Given_for_Restoring_Health", 0, 0, 1, 0, 0, 0, 0},
        {3, "Reward_Given_for_TollPlaza", 0, 0, 0, 1, 0, 0, 0},
        {4, "Reward_Given_for_Unlocking_Bus", 0, 0, 0, 0, 1, 0, 1000},
        {5, "Reward_Given_for_Unlocking_Level", 0, 0, 0, 0, 0, 1, 0},
        {6, "Reward_Given_for_Multiplying_Coins", 0, 0, 0, 0, 0, 0, 1000},
        {7, "", 0, 0, 0, 0, 0, 0, 0},
        {-1, "", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        AdvertRig rig;
        SceneRewards scene(rig.h.scene());
        int unlockBus = 0, unlockLevel = 0;
        // Set after the rig is built, because its constructor calls FreshRun, which resets both
        // targets to null.
        MenuRewardTargets::unlockBus = [&] { ++unlockBus; };
        MenuRewardTargets::unlockLevel = [&] { ++unlockLevel; };
        eng::PlayerPrefs::SetInt(keys::totalCash, 500);
        ASSERT_TRUE(rig.RewardedReady());
        // The type is written straight to the rewarded manager, so this test covers the payout
        // without going through Adverts::OfferRewardedAd.
        rig.rewarded().AdTpye = static_cast<RewardAdType>(c.type);
        rig.ads->ShowRewardedAD();
        ASSERT_TRUE(rig.Opened());
        EXPECT_TRUE(AdsManager::IsShowingRewardedAd);
        rig.h.StepSeconds(0.5);
        EXPECT_EQ(scene.Total(), 0) << "nothing is paid while the advert is open";
        rig.h.StepUntil([&] { return !rig.network->Open(); }, 6);  // it closes itself
        // The advert is already gone from the network here; the two extra steps let its close
        // event arrive and the payout run before the counts are read.
        rig.h.Step(2);
        EXPECT_EQ(rig.Count("citybus-local/rewarded").rewards, 1) << "earned";
        EXPECT_EQ(scene.fuelStation, c.fuelStation) << c.type;
        EXPECT_EQ(scene.fuelFinished, c.fuelFinished) << c.type;
        EXPECT_EQ(scene.health, c.health) << c.type;
        EXPECT_EQ(scene.toll, c.toll) << c.type;
        EXPECT_EQ(unlockBus, c.unlockBus) << c.type;
        EXPECT_EQ(unlockLevel, c.unlockLevel) << c.type;
        EXPECT_EQ(CashManager::Balance(), 500 + c.cash) << c.type;
        // An empty string's first character is zero, so this tests for "no event expected". The
        // other branch compares the whole log, so a second or repeated event would fail as well.
        if (*c.event) {
            EXPECT_EQ(rig.events.events, std::vector<std::string>{c.event}) << c.type;
        } else {
            EXPECT_TRUE(rig.events.events.empty()) << c.type;
        }
        EXPECT_TRUE(rig.RewardedReady()) << "the next advert loads after the close";
    }
}

TEST(RewardedAdverts, ClosedEarlyPaysNothingAndSaysSo) {
    AdvertRig rig;
    SceneRewards scene(rig.h.scene());
    std::vector<RewardedAdEnd> ends;
    // Subscribe takes an object and a member function, hence this small type. It only points at
    // `ends`, so the results can still be read once it is unsubscribed.
    struct Listener {
        std::vector<RewardedAdEnd>* ends;
        void Ended(RewardedAdEnd e) { ends->push_back(e); }
    } listener{&ends};
    Adverts::RewardedAdEnded.Subscribe(&listener, &Listener::Ended);
    eng::PlayerPrefs::SetInt(keys::totalCash, 500);
    // One type pays through a scene event and the other in cash, so both routes are shown to stay
    // shut. The second pass also needs a new advert to load after an unearned close.
    for (RewardAdType type : {RewardAdType::FuelFinished, RewardAdType::MultiplyCoins}) {
        ASSERT_TRUE(rig.RewardedReady());
        EXPECT_EQ(Adverts::OfferRewardedAd(type), RewardedAdState::Ready);
        ASSERT_TRUE(rig.Opened());
        rig.h.StepSeconds(4.5);
        rig.CloseAdvert();  // half a second before its countdown ends
        EXPECT_FALSE(rig.network->Open());
    }
    // RewardedAdEnded is not owned by this test, so the local listener must be removed, with the
    // same object and method, before it goes out of scope.
    Adverts::RewardedAdEnded.Unsubscribe(&listener, &Listener::Ended);
    EXPECT_EQ(rig.Count("citybus-local/rewarded").rewards, 0);
    EXPECT_EQ(scene.Total(), 0);
    EXPECT_EQ(CashManager::Balance(), 500);
    EXPECT_TRUE(rig.events.events.empty()) << "no reward event is logged";
    EXPECT_EQ(ends,
              (std::vector<RewardedAdEnd>{RewardedAdEnd::NotEarned, RewardedAdEnd::NotEarned}));
    rig.h.StepSeconds(2.5);  // the flag stays up for two seconds of game time after a close
    EXPECT_FALSE(AdsManager::IsShowingRewardedAd) << "the flag still clears";
}

TEST(RewardedAdverts, TheOfferSaysWhetherAnAdvertOpens) {
    struct Case {
        const char* name;
        pkg::adsdk::UnitBehaviour rewarded;
        bool online;
        RewardedAdState state;
    };
    pkg::adsdk::UnitBehaviour noFill, failing;
    noFill.load = pkg::adsdk::LoadOutcome::NoFill;
    failing.show = pkg::adsdk::ShowOutcome::FailedToOpen;
    // The last case is still Ready: the state tells whether an advert is loaded and the network
    // reachable, and a failure to open shows up only after the offer has been accepted.
    for (const Case& c : {Case{"loaded", {}, true, RewardedAdState::Ready},
                          Case{"no fill", noFill, true, RewardedAdState::NotLoaded},
                          Case{"offline", {}, false, RewardedAdState::Offline},
                          Case{"fails to open", failing, true, RewardedAdState::Ready}}) {
        SCOPED_TRACE(c.name);
        // The rig runs this before it builds the coordinator, so the very first load already
        // follows the case's behaviour.
        AdvertRig rig({}, [&](pkg::adsdk::LocalAdNetwork& n) {
            n.Configure(pkg::adsdk::AdFormat::Rewarded, c.rewarded);
        });
        // The network is cut only after this wait, which is long enough for the "loaded" case to
        // become Ready. The offline case therefore holds a loaded advert and must report Offline
        // all the same.
        rig.h.StepSeconds(2);
        rig.SetOnline(c.online);
        EXPECT_EQ(rig.ads->RewardedAdStatus(), c.state);
        EXPECT_EQ(Adverts::OfferRewardedAd(RewardAdType::HealthZero), c.state);
        EXPECT_EQ(rig.rewarded().AdTpye, RewardAdType::HealthZero) << "the type is set anyway";
        rig.h.Step(3);
        const bool opened = rig.network->Open().has_value();
        // Of the four cases only "loaded" meets both conditions, so it is the only one where an
        // advert may be open.
        EXPECT_EQ(opened, c.state == RewardedAdState::Ready &&
                              c.rewarded.show != pkg::adsdk::ShowOutcome::FailedToOpen);
    }
}

TEST(RewardedAdverts, WithoutACoordinatorTheOfferSaysAdvertsAreOff) {
    // No rig is built here, so there is no coordinator for the offer to reach. FreshRun resets the
    // flags and menu targets but does not touch the coordinator.
    test::FreshRun();
    EXPECT_FALSE(Adverts::Current());
    EXPECT_EQ(Adverts::OfferRewardedAd(RewardAdType::FuelStation), RewardedAdState::NoAdverts);
}

TEST(RewardedAdverts, ARequestWithNoAdvertLoadedLeavesTheTypeForTheNextOne) {
    AdvertRig rig;
    SceneRewards scene(rig.h.scene());
    rig.ads->SetRewardedAdType(RewardAdType::TollPlaza);
    rig.ads->ShowRewardedAD();  // nothing loaded yet: nothing shows, nothing is paid
    rig.h.StepSeconds(0.5);
    EXPECT_FALSE(rig.network->Open());
    ASSERT_TRUE(rig.RewardedReady());
    rig.ads->ShowRewardedAD();
    ASSERT_TRUE(rig.Opened());
    // Six seconds outlasts the advert's countdown of about five, so it has closed and paid by the
    // end of the wait.
    rig.h.StepSeconds(6);  // watched to the end: it closes itself
    EXPECT_FALSE(rig.network->Open());
    EXPECT_EQ(scene.toll, 1);
    // Together with the line above, this shows that the toll reward came once and that none of the
    // other three scene rewards came with it.
    EXPECT_EQ(scene.Total(), 1);
    EXPECT_EQ(rig.Count("citybus-local/rewarded").rewards, 1);
}

TEST(RewardedAdverts, WithTheSwitchOffNothingLoadsAndNothingPays) {
    AdvertRig rig(AdvertSettings{.rewardedOn = false});
    SceneRewards scene(rig.h.scene());
    rig.h.StepSeconds(3);
    rig.ads->ShowRewardedAD();
    rig.h.StepSeconds(1);
    // Zero loads means that no request was made at all, which is stronger than a request that
    // failed.
    EXPECT_EQ(rig.Count("citybus-local/rewarded").loads, 0);
    EXPECT_EQ(scene.Total(), 0);
}

TEST(FullScreenFlags, StayUpForTwoSecondsOfGameTimeAfterTheClose) {
    AdvertRig rig;
    ASSERT_TRUE(rig.InterstitialReady());
    rig.ads->ShowInterstitialAd();
    ASSERT_TRUE(rig.Opened());
    EXPECT_TRUE(AdsManager::IsShowingInterstitialAd);
    rig.CloseAdvert();
    // 1.8 seconds is just short of the two-second hold, and the 0.4 that follows brings it to 2.2,
    // just past it.
    rig.h.StepSeconds(1.8);
    EXPECT_TRUE(AdsManager::IsShowingInterstitialAd);
    rig.h.StepSeconds(0.4);
    EXPECT_FALSE(AdsManager::IsShowingInterstitialAd);

    // Closed while the game is paused (as on the pause screen): the flag waits for game time.
    ASSERT_TRUE(rig.InterstitialReady());
    eng::Time::SetTimeScale(0);
    rig.ads->ShowInterstitialAd();
    ASSERT_TRUE(rig.Opened()) << "adverts run on while the game is paused";
    rig.CloseAdvert();
    // StepSeconds counts unscaled seconds. At a time scale of 0 these five add no game time, so
    // the two-second hold has not begun to run down.
    rig.h.StepSeconds(5);
    EXPECT_TRUE(AdsManager::IsShowingInterstitialAd);
    eng::Time::SetTimeScale(1);
    rig.h.StepSeconds(2.1);
    EXPECT_FALSE(AdsManager::IsShowingInterstitialAd);
}

TEST(Interstitials, LoadOneSecondAfterStartAndReloadAfterEachCloseOrFailure) {
    AdvertRig rig({}, [](pkg::adsdk::LocalAdNetwork& n) {
        // Set by unit name here, where other tests set a whole format. The load succeeds after
        // half a second, and only the show fails.
        n.Configure("citybus-local/interstitial",
                    {.loadDelay = 0.5, .show = pkg::adsdk::ShowOutcome::FailedToOpen});
    });
    // Just short of the one-second start delay, so no request may have gone out yet.
    rig.h.StepSeconds(0.9);
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loads, 0);
    ASSERT_TRUE(rig.InterstitialReady());
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loads, 1);
    rig.ads->ShowInterstitialAd();
    rig.h.Step(2);
    EXPECT_FALSE(AdsManager::IsShowingInterstitialAd) << "it never opened";
    EXPECT_EQ(rig.Count("citybus-local/interstitial").failedOpens, 1);
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loads, 2) << "a failed show loads the next";
}

TEST(Interstitials, AFailedLoadIsNotRetried) {
    AdvertRig rig({}, [](pkg::adsdk::LocalAdNetwork& n) {
        n.Configure(pkg::adsdk::AdFormat::Interstitial, {.load = pkg::adsdk::LoadOutcome::NoFill});
    });
    rig.h.StepSeconds(10);
    rig.ads->ShowInterstitialAd();
    rig.h.StepSeconds(1);
    // The count includes the load that failed. It stays at 1 through ten seconds of waiting and a
    // show request, whereas a failed show does start another load.
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loads, 1);
    EXPECT_FALSE(rig.network->Open());
}

TEST(Interstitials, TheLKeyShowsOneWithoutTheCoordinatorsChecks) {
    AdvertRig rig(AdvertSettings{});
    ASSERT_TRUE(rig.InterstitialReady());
    rig.SetOnline(false);  // the coordinator would refuse; the developer key does not ask it
    rig.ads->ShowInterstitialAd();
    rig.h.Step(2);
    // This first shows that the coordinator refused, so an advert that opens later can only come
    // from the key press.
    EXPECT_FALSE(rig.network->Open());
    // The press is set for the coming frame, and Opened then steps the engine through it.
    rig.h.script().TapAt(rig.h.engine().time().frameCount + 1, eng::KeyCode::L);
    EXPECT_TRUE(rig.Opened());
}

TEST(Offline, NoFullScreenAdvertAndNoRewardWithoutANetwork) {
    AdvertRig rig;
    SceneRewards scene(rig.h.scene());
    // Both adverts are loaded before the network goes, so the missing connection is the only
    // reason left for nothing to show.
    ASSERT_TRUE(rig.RewardedReady());
    ASSERT_TRUE(rig.InterstitialReady());
    rig.SetOnline(false);
    rig.ads->SetRewardedAdType(RewardAdType::FuelStation);
    rig.ads->ShowRewardedAD();
    rig.ads->ShowInterstitialAd();
    rig.ads->ShowRecBanner();
    rig.h.StepSeconds(6);
    EXPECT_FALSE(rig.network->Open());
    EXPECT_EQ(scene.Total(), 0);
    EXPECT_EQ(rig.Count("citybus-local/rewarded").shows, 0);
    EXPECT_EQ(rig.Count("citybus-local/interstitial").shows, 0);
    // Only medium rectangles are checked, as other banners may stay visible. The loop passes
    // whether the rectangle was hidden or never created.
    for (const auto& b : rig.network->Banners()) {
        if (b.size == pkg::adsdk::AdSize::MediumRectangle) {
            EXPECT_FALSE(b.visible);
        }
    }
}

TEST(Offline, AdvertsStartedOfflineNeverLoad) {
    // The third argument runs before the coordinator is built, so even its first load happens
    // offline. Coming back online later does not start another, which is why the failure count
    // stays at 1.
    AdvertRig rig({}, {}, [](eng::Engine& e) {
        e.application().SetReachability(eng::NetworkReachability::NotReachable);
    });
    rig.h.StepSeconds(3);
    rig.SetOnline(true);
    rig.ads->ShowInterstitialAd();
    rig.h.Step(2);
    EXPECT_FALSE(rig.network->Open());
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loadFailures, 1);
}

TEST(Coordinator, ASecondCoordinatorKeepsTheFirstAndLosesOnlyItsOwnComponent) {
    AdvertRig rig;
    AdsManager* first = AdsManager::ins;
    ASSERT_TRUE(first);
    EXPECT_EQ(Adverts::Current(), first);
    BuildAdvertCoordinator(rig.h.engine());
    // Gives the second coordinator time to start and remove itself before the objects are counted.
    rig.h.Step(2);
    EXPECT_EQ(AdsManager::ins, first);
    EXPECT_EQ(Adverts::Current(), first);
    int coordinators = 0, switchboards = 0;
    // Both objects are persistent roots with the same name, so they are told apart by counting
    // components: one AdsManager is left, but two ReadData.
    for (eng::GameObject* go : rig.h.engine().scenes().persistentScene().roots()) {
        if (go->name() != "AdsManager") continue;
        coordinators += go->GetComponent<AdsManager>() ? 1 : 0;
        switchboards += go->GetComponent<ReadData>() ? 1 : 0;
    }
    EXPECT_EQ(coordinators, 1);
    EXPECT_EQ(switchboards, 2) << "the copy keeps its other components";
    // The first one survives a scene load.
    rig.h.Load("Another", [](eng::Scene&) {});
    rig.h.Step(2);
    EXPECT_EQ(AdsManager::ins, first);
}

}  // namespace

TEST(FullScreenAdverts, GameTimeHoldsWhileOneIsOpenAndComesBackAtItsRate) {
    // A phone's game stops while an advert has the screen: the level clock must not run on.
    for (bool rewardedAdvert : {true, false}) {
        test::AdvertRig rig;
        eng::Time::SetTimeScale(0.5f);  // a slowed game comes back slowed
        if (rewardedAdvert) {
            ASSERT_TRUE(rig.RewardedReady());
            EXPECT_EQ(Adverts::OfferRewardedAd(RewardAdType::FuelFinished), RewardedAdState::Ready);
        } else {
            ASSERT_TRUE(rig.InterstitialReady());
            rig.ads->ShowInterstitialAd();
        }
        ASSERT_TRUE(rig.Opened());
        // Read once the advert is open, since game time still runs at half speed until then.
        const float openedAt = eng::Time::time();
        rig.h.StepSeconds(3);
        EXPECT_FLOAT_EQ(eng::Time::time(), openedAt)
            << (rewardedAdvert ? "rewarded" : "interstitial");
        rig.WatchToTheEnd();
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
        const float closedAt = eng::Time::time();
        rig.h.StepSeconds(2);
        // Two unscaled seconds at a rate of 0.5 make 1.0 second of game time. The tolerance allows
        // for time advancing in whole frames.
        EXPECT_NEAR(eng::Time::time() - closedAt, 1.0f, 0.05f);
        eng::Time::SetTimeScale(1);
    }
}
