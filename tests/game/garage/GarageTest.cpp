// The garage on its real screen: browsing, the bars, the lock, buying for cash, a visit opened by
// a rewarded advert through the real coordinator, and the bus chosen for the next level.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/BusSelection.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/garage/BusSelectionManager.h"
#include "game/garage/GarageScreen.h"
#include "tests/game/ads/AdvertFixture.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

using test::Garage;

// Drives the garage through taps on its built screen, then checks the manager, the shared
// BusSelection catalogue, the cash balance and the stored preferences. Apart from the showroom
// test, each test builds a Garage, whose loading first sets selectedBus to 3, so a later 0 shows
// that the menu chose the starter bus itself. Browsing begins at index 0, so the number of next
// taps gives the bus. A purchase is stored, while an advert's unlock ends when the menu loads
// again.
TEST(Garage, BrowsingWrapsAroundAndShowsOneBusWithItsBars) {
    Garage g;
    const int last = static_cast<int>(g.catalogue().buses.size()) - 1;
    ASSERT_TRUE(g.ui.Tap("Previous Bus Button"));
    EXPECT_EQ(g.gm()._currentIndex, last);
    EXPECT_EQ(g.ShownCopies(), 1);
    EXPECT_TRUE(g.gm()._busses[static_cast<size_t>(last)].Get()->activeSelf());
    const BusSpecificationsData& s =
        g.catalogue().buses[static_cast<size_t>(last)].busSpecifications;
    EXPECT_FLOAT_EQ(g.gm()._engineFillImage.Get()->fillAmount(), s.Engine);
    EXPECT_FLOAT_EQ(g.gm()._accFillImage.Get()->fillAmount(), s.Accelaration);
    EXPECT_FLOAT_EQ(g.gm()._handlingFillImage.Get()->fillAmount(), s.Handling);
    EXPECT_FLOAT_EQ(g.gm()._brakesFillImage.Get()->fillAmount(), s.Brakes);
    ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
    EXPECT_EQ(g.gm()._currentIndex, 0);
    EXPECT_EQ(g.ShownCopies(), 1);
}

TEST(Garage, ALockedBusShowsItsLockAndCannotBeChosen) {
    Garage g;
    EXPECT_FALSE(g.gm()._lockButton.Get()->activeSelf()) << "the starter bus is owned";
    ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
    EXPECT_TRUE(g.gm()._lockButton.Get()->activeSelf());
    EXPECT_TRUE(g.gm()._unlockByRewardAd.Get()->activeSelf());
    EXPECT_EQ(g.ui.ReadText("Bus Price Text"),
              "Price: " + std::to_string(g.catalogue().buses[1].busPrice) + "$");
    EXPECT_FALSE(g.ui.Tap("Select Bus Button")) << "the lock lies over the select button";
    // The choice is refused when asked for directly too, so the lock does not rest on the covering
    // button alone.
    EXPECT_FALSE(g.gm().BTNSelectBus());
    EXPECT_EQ(g.catalogue().selectedBus, 0);
}

TEST(Garage, BuyingWithExactlyThePriceLeavesNothingAndKeepsTheBus) {
    test::TempDir dir;
    // The price is needed before a Garage exists, so it comes from a separately built catalogue.
    const int price = BusSelection().buses[1].busPrice;
    {
        // The callback runs after the preferences file is opened and before the menu loads, so the
        // balance lands in that file and is there when the menu starts. The inner scope destroys
        // this garage before the same file is opened again.
        Garage g(dir.File("prefs.sqlite"),
                 [&] { eng::PlayerPrefs::SetInt(keys::totalCash, price); });
        ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
        ASSERT_TRUE(g.ui.Tap("Buy Bus Button"));
        EXPECT_EQ(g.ui.ReadText("Purchase Text"),
                  "Would you like to Purchase this Bus for " + std::to_string(price) + "$ ?");
        ASSERT_TRUE(g.ui.Tap("Purchase Yes Button"));
        EXPECT_EQ(CashManager::Balance(), 0);
        EXPECT_FALSE(g.gm()._lockButton.Get()->activeSelf());
        ASSERT_TRUE(g.ui.Tap("Select Bus Button"));
        EXPECT_EQ(g.catalogue().selectedBus, 1);
    }
    // Next launch: still owned; every menu entry starts on the starter bus again.
    Garage g(dir.File("prefs.sqlite"));
    EXPECT_EQ(g.catalogue().selectedBus, 0);
    ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
    EXPECT_FALSE(g.gm()._lockButton.Get()->activeSelf());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::BusLockedStatus(1)), 1);
}

TEST(Garage, TooLittleCashShowsTheNoticeForTwoSecondsAndBuysNothing) {
    const int price = BusSelection().buses[1].busPrice;
    // One short of the price is the nearest balance that must be refused; with the exact-price
    // test it pins the limit from both sides.
    Garage g("", [&] { eng::PlayerPrefs::SetInt(keys::totalCash, price - 1); });
    ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
    ASSERT_TRUE(g.ui.Tap("Buy Bus Button"));
    ASSERT_TRUE(g.ui.Tap("Purchase Yes Button"));
    EXPECT_TRUE(g.gm()._insuficentFunds.Get()->activeSelf());
    EXPECT_FALSE(g.gm()._unlockBusByCashPanel.Get()->activeSelf());
    EXPECT_EQ(CashManager::Balance(), price - 1);
    EXPECT_TRUE(g.gm().IsLocked(1));
    // The two steps bracket the two seconds: still shown at 1.8, gone by 1.8 + 0.3 = 2.1.
    g.h.StepSeconds(1.8);
    EXPECT_TRUE(g.gm()._insuficentFunds.Get()->activeSelf());
    g.h.StepSeconds(0.3);
    EXPECT_FALSE(g.gm()._insuficentFunds.Get()->activeSelf());
}

TEST(Garage, AdvertOpensTheBusForThisVisitAndPays1000) {
    test::AdvertRig rig;
    Garage g(rig.h);
    ASSERT_TRUE(rig.RewardedReady());
    ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
    ASSERT_TRUE(g.ui.Tap("Next Bus Button"));
    ASSERT_TRUE(g.ui.Tap("Unlock By Reward Ad Button"));
    ASSERT_TRUE(rig.Opened());
    EXPECT_TRUE(g.gm().IsLocked(2)) << "paid when the advert closes";
    rig.WatchToTheEnd();
    EXPECT_FALSE(g.gm().IsLocked(2));
    EXPECT_EQ(CashManager::Balance(), 1000);
    EXPECT_FALSE(g.gm()._lockButton.Get()->activeSelf());
    ASSERT_TRUE(g.ui.Tap("Select Bus Button"));
    EXPECT_EQ(g.catalogue().selectedBus, 2);
    EXPECT_TRUE(rig.events.Saw("Bus2 temporally  Unlocked by User "));
    // The menu loads again (after the level): locked again, and the starter bus is chosen.
    g.Load();
    EXPECT_TRUE(g.gm().IsLocked(2));
    EXPECT_EQ(g.catalogue().selectedBus, 0);
    // A purchase stores 1 here. The 0 shows that the advert's unlock was held for the visit and
    // never became lasting ownership.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::BusLockedStatus(2)), 0);
}

TEST(Garage, UnlockAllOwnsEveryBus) {
    Garage g;
    // Called directly, with no tap or cash involved. The loop takes its bound from the catalogue,
    // so added buses are covered too.
    g.gm().UnlockAllBusses();
    for (size_t i = 0; i < g.catalogue().buses.size(); ++i)
        EXPECT_FALSE(g.gm().IsLocked(static_cast<int>(i))) << i;
}

TEST(Garage, TheShowroomShowsOnlyWhileTheScreenIsOpen) {
    test::Harness h;
    GarageScreen built;
    eng::GameObject* area = nullptr;
    // Set up by hand because the Garage fixture builds its screen in an active area. Here the area
    // is switched off before BuildGarageScreen, so the screen is built under an inactive parent.
    h.Load("Closed Garage", [&](eng::Scene& s) {
        eng::GameObject* canvas = eng::Theme::Get().MakeCanvas(s, "Menu Canvas", 0);
        area = eng::CreateUiObject(s, "Garage Area", canvas->transform());
        area->SetActive(false);  // the menu opens on another screen
        built = BuildGarageScreen(h.engine(), *area);
    });
    h.Step();
    // The second argument lets the search return inactive objects, which the showroom has to be at
    // this point.
    eng::GameObject* showroom = h.scene().Find("Garage Showroom", true);
    ASSERT_NE(showroom, nullptr);
    EXPECT_FALSE(showroom->activeSelf());
    area->SetActive(true);
    h.Step();
    EXPECT_TRUE(showroom->activeSelf());
    EXPECT_EQ(static_cast<size_t>(built.garage->_busses.size()),
              eng::DataAssets::Get<BusSelection>().buses.size());
    area->SetActive(false);
    // No frame runs between closing the area and this check, so the showroom must hide at once;
    // opening it above was given a frame.
    EXPECT_FALSE(showroom->activeSelf());
}

}  // namespace
