// The road's advert buttons in a real career level, booted with the local advert network and the
// real coordinator: a watched advert refills the tank or mends the bus, and every way an advert
// can fail to pay leaves the panel as it was and tells the player why.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/DataAssets.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CashManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/StartLevel.h"
#include "game/road/CollisionsManager.h"
#include "game/road/FuelManager.h"
#include "game/road/HealthManager.h"
#include "game/scenes/GameBoot.h"
#include "packages/adsdk/LocalAdNetwork.h"
#include "tests/game/ads/AdvertFixture.h"
#include "tests/support/UiDriver.h"

namespace {

using pkg::adsdk::AdFormat;
using pkg::adsdk::LoadOutcome;
using pkg::adsdk::ShowOutcome;
using pkg::adsdk::UnitBehaviour;

/// A career level in play with adverts on, the rewarded format shaped by `shape` before it
/// loads, and a profile without cash.
struct RoadWithAdverts {
    test::Harness h;
    test::UiDriver ui{h};
    pkg::analytics::MemoryEventLog events;
    // Member initializers run before the constructor body, so the catalogue is already fresh when
    // the game boots and the level is chosen from it.
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    // Borrowed from the advert SDK and filled in during construction, since the network exists
    // only once the game has booted.
    pkg::adsdk::LocalAdNetwork* network = nullptr;

    // Boots, shapes the rewarded format, then starts the level, in that order: the network has to
    // exist before it can be configured, and the behaviour has to be in place before the rewarded
    // advert loads. An empty `shape` keeps the default behaviour, which the tests expect to load,
    // open and pay.
    explicit RoadWithAdverts(const std::function<void(UnitBehaviour&)>& shape = {}) {
        test::FreshRun();
        GameBootOptions options{&events, eng::AudioOutput::Null, std::nullopt};
        options.adverts = true;
        BootGame(h.engine(), options);
        network = dynamic_cast<pkg::adsdk::LocalAdNetwork*>(AdSdk::Current());
        UnitBehaviour rewarded;
        if (shape) shape(rewarded);
        network->Configure(AdFormat::Rewarded, rewarded);
        // With nothing in the purse, a balance of 0 afterwards shows both that the advert charged
        // nothing and that it paid out no cash.
        h.prefs().SetInt(keys::totalCash, 0);
        StartLevel(h.engine(), LevelChoice::Career(2));
        h.Step(2);
        EXPECT_TRUE(ui.Tap("Start Button"));
        h.Step(2);
        // The start press opens an interstitial: close it as a player would.
        if (network->Open()) {
            EXPECT_TRUE(ui.Tap("Test Advert Close Button"));
            h.Step(2);
        }
        h.StepSeconds(2);  // the rewarded advert loads a second after start
    }
    eng::GameObject* Bus() { return h.scene().FindWithTag("Player"); }
    // Held means that the body has constraints of some kind; which axes are frozen is not looked
    // at.
    bool Held() {
        return Bus()->GetComponent<eng::Rigidbody>()->constraints() !=
               eng::RigidbodyConstraints::None;
    }
    // The search takes in inactive objects, and a missing object reads the same as a hidden one. A
    // hidden parent counts as hidden too.
    bool Shown(const char* name) {
        eng::GameObject* go = h.scene().Find(name, true);
        return go && go->activeInHierarchy();
    }
    // A hidden notice reads as empty, whatever text its label still carries, so an expected ""
    // means that no notice is on screen.
    std::string Notice(const char* name) { return Shown(name) ? ui.ReadText(name) : ""; }
    // The format is checked as well, so an interstitial left open does not pass for the rewarded
    // advert.
    bool RewardedOpen() const {
        const auto open = network->Open();
        return open && open->format == AdFormat::Rewarded;
    }
    /// Runs the tank dry where the bus stands.
    void EmptyTheTank() {
        // Half a unit is little enough for the tank to count as empty yet is not zero: the cases
        // without a reward expect IsEmpty() to hold with exactly 0.5 still in the tank.
        FuelManager::ins->SetStartingFuel(0.5f);
        h.StepSeconds(1.5);
    }
    /// Watches the open advert until it closes itself.
    void WatchToTheEnd() {
        // The wait gives up at its limit without failing, so it is the callers' checks on the
        // reward that catch an advert that never closes.
        h.StepUntil([&] { return !network->Open(); }, 10);
    }
};

// One way a tap on the advert button can go: `shape`, `offline` and `closeEarly` set it up, the
// rest is what must come of it. `closeEarly` is read only when `opens` is true, as there is
// nothing to close otherwise.
struct OutcomeCase {
    const char* name;
    std::function<void(UnitBehaviour&)> shape;
    // The connection drops after the level's advert has had time to load, just before the button
    // is tapped.
    bool offline;
    bool closeEarly;
    bool opens;
    bool refilled;
    const char* notice;  // the line under the button afterwards; empty: none
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutcomeCase. Failures then show the case's name and not its raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class EmptyTankAdvert : public ::testing::TestWithParam<OutcomeCase> {};

// Empties the tank, taps the button and lets the case's outcome play out, then reads the same set
// of facts for each case. Only their expected values flip with `refilled`: the watched case wants
// 100 in the tank, no panel, a free bus and sound at 1; the others want 0.5, the panel, a held bus
// and silence.
TEST_P(EmptyTankAdvert, RefillsOnlyWhenWatchedToTheEndAndTellsWhyOtherwise) {
    const OutcomeCase& c = GetParam();
    RoadWithAdverts road(c.shape);
    road.EmptyTheTank();
    // These three must hold before the tap, or the later checks that the panel goes, the bus is
    // freed and the sound returns would prove nothing.
    ASSERT_TRUE(road.Shown("Fuel Finished"));
    ASSERT_TRUE(road.Held());
    ASSERT_FLOAT_EQ(eng::AudioListener::volume, 0);
    if (c.offline)
        road.h.engine().application().SetReachability(eng::NetworkReachability::NotReachable);
    ASSERT_TRUE(road.ui.Tap("Fuel Finished Advert Button"));
    road.h.Step(2);
    EXPECT_EQ(road.RewardedOpen(), c.opens);
    if (c.opens) {
        EXPECT_TRUE(road.Shown("Fuel Finished")) << "nothing is paid while the advert plays";
        if (c.closeEarly) {
            // One second in, the advert is still playing, so the close button ends it before the
            // reward is earned.
            road.h.StepSeconds(1);
            EXPECT_TRUE(road.ui.Tap("Test Advert Close Button"));
            road.h.Step(3);
        } else {
            road.WatchToTheEnd();
        }
    }
    road.h.Step(2);
    EXPECT_EQ(FuelManager::ins->IsEmpty(), !c.refilled);
    EXPECT_FLOAT_EQ(FuelManager::ins->_fuelAmount, c.refilled ? 100 : 0.5f);
    EXPECT_EQ(road.Shown("Fuel Finished"), !c.refilled);
    EXPECT_EQ(road.Held(), !c.refilled);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, c.refilled ? 1 : 0);
    EXPECT_EQ(CashManager::Balance(), 0) << "an advert costs no cash";
    EXPECT_EQ(road.events.Saw("Reward_Given_for_Refilling_On_Road"), c.refilled);
    EXPECT_FALSE(road.events.Saw("Paying_For_Fuel_At_Fuel_Station"));
    // The left side is a std::string, so the text is compared and not the pointers.
    EXPECT_EQ(road.Notice("Fuel Finished Advert Notice"), c.notice);
    // Tests the first character: an empty notice has nothing to wait for.
    if (*c.notice) {
        road.h.StepSeconds(2.2);
        EXPECT_FALSE(road.Shown("Fuel Finished Advert Notice")) << "the notice goes after 2 s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Road, EmptyTankAdvert,
    ::testing::Values(OutcomeCase{"watched", {}, false, false, true, true, ""},
                      OutcomeCase{"closed early",
                                  {},
                                  false,
                                  true,
                                  true,
                                  false,
                                  "Watch the advert to the end to get the reward."},
                      OutcomeCase{"failed to open",
                                  [](UnitBehaviour& b) { b.show = ShowOutcome::FailedToOpen; },
                                  false, false, false, false,
                                  "The advert could not open. Try again in a moment."},
                      OutcomeCase{"no fill", [](UnitBehaviour& b) { b.load = LoadOutcome::NoFill; },
                                  false, false, false, false,
                                  "No advert to watch right now. Try again in a moment."},
                      OutcomeCase{"offline",
                                  {},
                                  true,
                                  false,
                                  false,
                                  false,
                                  "No connection: watching an advert needs the internet."}),
    [](const auto& info) {
        // GoogleTest does not take spaces in a parameterised test's name, so "closed early"
        // becomes "closed_early". The names must also stay distinct from one another.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(StationAdvert, AWatchedAdvertFillsTheTankForFreeAndTheBusDrivesOn) {
    RoadWithAdverts road;
    FuelManager* fuel = FuelManager::ins;
    // Neither empty nor full: the out-of-fuel panel stays out of the way, and a reading of 100 can
    // only come from the refill.
    fuel->SetStartingFuel(40);
    // Standing on a station's pull-in.
    eng::Transform* point =
        road.h.scene().Find("Fuel Stations")->transform()->GetChild(0)->Find("Fuel Point");
    auto* body = road.Bus()->GetComponent<eng::Rigidbody>();
    // Sets the bus down 0.6 above the first station's fuel point, facing the way the point faces.
    body->transform()->SetPositionAndRotation(point->position() + eng::Vec3(0, 0.6f, 0),
                                              point->rotation());
    // Without this, speed from before the move would carry the bus off the point.
    body->SetVelocity(eng::Vec3(0));
    ASSERT_TRUE(road.h.StepUntil([&] { return road.Shown("Fuel Station"); }, 5));
    ASSERT_TRUE(road.Held());
    ASSERT_TRUE(road.ui.Tap("Fuel Station Advert Button"));
    road.h.Step(2);
    ASSERT_TRUE(road.RewardedOpen());
    road.WatchToTheEnd();
    road.h.Step(2);
    EXPECT_FLOAT_EQ(fuel->_fuelAmount, 100);
    EXPECT_FALSE(road.Shown("Fuel Station"));
    EXPECT_FALSE(road.Held());
    EXPECT_EQ(CashManager::Balance(), 0);
    EXPECT_TRUE(road.events.Saw("Reward_Given_for_FuelStation"));
    // Both refills end with 100 in the tank, so the event is what tells the station's reward from
    // the roadside one.
    EXPECT_FALSE(road.events.Saw("Reward_Given_for_Refilling_On_Road"));
}

TEST(RepairAdvert, AWatchedAdvertMendsTheBusClosesTheCranePanelAndReleasesIt) {
    RoadWithAdverts road;
    // Raises the collision event directly in place of a real crash; 150 is enough to break the bus
    // and bring up the crane panel.
    CollisionsManager::OnEnvCollision.Raise(150);
    road.h.StepSeconds(2);
    auto& health = *road.Bus()->GetComponent<HealthManager>();
    ASSERT_TRUE(road.Shown("Crane Panel"));
    ASSERT_TRUE(road.Held());
    ASSERT_TRUE(road.ui.Tap("Repair Advert Button"));
    road.h.Step(2);
    ASSERT_TRUE(road.RewardedOpen());
    // Looks in while the advert is still running: a mend given on opening would already have
    // closed the panel.
    road.h.StepSeconds(1);
    EXPECT_TRUE(road.Shown("Crane Panel")) << "mended only once the advert has ended";
    road.WatchToTheEnd();
    road.h.Step(2);
    EXPECT_NEAR(health.HealthPercentAge(), 100, 0.01f);
    EXPECT_FALSE(health.IsBroken());
    EXPECT_FALSE(road.Shown("Crane Panel"));
    EXPECT_FALSE(road.Held());
    EXPECT_EQ(CashManager::Balance(), 0) << "the repair advert charges nothing";
    EXPECT_TRUE(road.events.Saw("Reward_Given_for_Restoring_Health"));
}

// Goes through the button twice in one level: the first advert is closed early and must leave
// panel, hold and notice in place, the second is watched and must close the panel. A button or
// advert slot left busy by the first try would fail the second.
TEST(RepairAdvert, ClosedEarlyTheBusStaysBrokenAndTheButtonWorksAgain) {
    RoadWithAdverts road;
    CollisionsManager::OnEnvCollision.Raise(150);
    road.h.StepSeconds(2);
    ASSERT_TRUE(road.ui.Tap("Repair Advert Button"));
    road.h.Step(2);
    ASSERT_TRUE(road.RewardedOpen());
    ASSERT_TRUE(road.ui.Tap("Test Advert Close Button"));
    road.h.Step(3);
    EXPECT_TRUE(road.Shown("Crane Panel"));
    EXPECT_TRUE(road.Held());
    EXPECT_EQ(road.Notice("Repair Advert Notice"),
              "Watch the advert to the end to get the reward.");
    road.h.StepSeconds(2);  // the next advert loads after the close
    ASSERT_TRUE(road.ui.Tap("Repair Advert Button"));
    road.h.Step(2);
    ASSERT_TRUE(road.RewardedOpen()) << "a second try gets a new advert";
    road.WatchToTheEnd();
    road.h.Step(2);
    EXPECT_FALSE(road.Shown("Crane Panel"));
}

}  // namespace
