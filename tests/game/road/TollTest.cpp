// Toll plazas through the real plaza objects: the waiting area's stop test, the ticket for cash
// or an advert, the barriers that really block, and the traffic switch at the checkers.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/level/StartLevel.h"
#include "game/platform/AdSdk.h"
#include "game/scenes/GameBoot.h"
#include "packages/adsdk/LocalAdNetwork.h"
#include "tests/game/ads/AdvertFixture.h"
#include "tests/game/road/TollFixture.h"

namespace {

using test::TollRig;

/// The bus rolls into the waiting area at a steady crawl and stays in it.
void CreepIn(TollRig& rig, float speed) {
    rig.PlaceBefore(0, 20, speed);
    rig.Drive(speed, 1.0f);
}

// The limit is inclusive: 1.0 is held and 1.01 is not, while 0 covers a bus already at rest. The
// hold, the panel and the logic's own flag must agree in each case.
TEST(TollPlaza, ABusAtOneMetreASecondIsHeldAndOfferedATicketAboveThatItIsNot) {
    struct Case {
        float speed;
        bool held;
    };
    for (const Case c : {Case{1.0f, true}, Case{1.01f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.speed);
        TollRig rig(100);
        CreepIn(rig, c.speed);
        EXPECT_EQ(rig.Held(), c.held);
        EXPECT_EQ(rig.PanelShown(), c.held);
        EXPECT_EQ(rig.logic->busStoppedInTrigger, c.held);
    }
}

// Whether the button works depends on the cash alone, not on the price. With 10 in hand a ticket
// costing 10 is refused, although the money would cover it; with 11 a ticket costing 25 is sold,
// and the balance stops at 0 instead of falling to -14.
TEST(TollPlaza, TheTicketNeedsMoreThanTenAndNeverTakesTheBalanceBelowZero) {
    struct Case {
        int32_t cash, cost;
        bool clickable;
        int32_t after;
    };
    for (const Case c : {Case{10, 10, false, 10}, Case{11, 10, true, 1}, Case{11, 25, true, 0}}) {
        // Packs both inputs into one number for the failure message: cash 11 and cost 25 give
        // 1125.
        SCOPED_TRACE(c.cash * 100 + c.cost);
        TollRig rig(c.cash);
        // The price is set before the bus arrives, so the panel opens with this case's cost
        // already in place.
        rig.logic->ticketCost = c.cost;
        CreepIn(rig, 0);
        ASSERT_TRUE(rig.PanelShown());
        eng::Button* buy = rig.logic->tollPlazaTicketButton.Get();
        EXPECT_EQ(buy->interactable, c.clickable);
        if (c.clickable) buy->onClick.Invoke();
        EXPECT_EQ(CashManager::Balance(), c.after);
        EXPECT_EQ(rig.logic->ticketBought, c.clickable);
        // Buying is also what lets the bus go, so the hold is the opposite of clickable: a refused
        // sale leaves the bus held.
        EXPECT_EQ(rig.Held(), !c.clickable);
    }
}

TEST(TollPlaza, TheBarriersBlockTheRoadUntilATicketRaisesThemAndCloseBehindTheBus) {
    TollRig rig(100);
    eng::Transform* plaza = rig.Plaza(0);
    // The collider is what stops the bus and the arm is what the player sees. They are separate
    // objects, so the test checks both when the barriers open and again when they close.
    auto* block = plaza->Find("Barrier Block")->gameObject()->GetComponent<eng::Collider>();
    eng::Transform* arm = plaza->Find("Arm East")->Find("Arm");
    ASSERT_TRUE(block->enabled());
    // Driven at the closed barriers at a walking pace, the bus comes to rest against them.
    rig.PlaceBefore(0, 12);
    rig.Drive(3, 4);
    // Local z grows in the direction of travel, with the barriers near 0. Adding 6 goes from the
    // bus's origin to its nose, so an origin at -6 gives a front of 0. The 0.3 leaves a little
    // slack for the contact.
    const float front = plaza->InverseTransformPoint(rig.bus->transform()->position()).z + 6;
    EXPECT_LT(front, 0.3f) << "the bus drove through closed barriers";
    ASSERT_TRUE(rig.PanelShown());
    rig.logic->tollPlazaTicketButton->onClick.Invoke();
    // The barriers need time to move, so the collider and the arm are read only after two seconds;
    // the same wait comes before the closing checks.
    rig.h.StepSeconds(2);
    EXPECT_FALSE(block->enabled());
    // The arm's free end, 6 m from the pivot, is raised well clear of the bus's roof.
    EXPECT_GT(arm->TransformPoint({-6.0f, 0, 0}).y, 5.0f);
    rig.Drive(6, 6);
    EXPECT_GT(plaza->InverseTransformPoint(rig.bus->transform()->position()).z, 15);
    // Passing through uses the ticket up: the flag is cleared again, so one purchase is good for
    // one crossing.
    EXPECT_FALSE(rig.logic->ticketBought);
    rig.h.StepSeconds(2);
    EXPECT_TRUE(block->enabled());
    EXPECT_LT(arm->TransformPoint({-6.0f, 0, 0}).y, 1.5f);
}

// The event belongs to the departure, not to the purchase: the count is still 0 after the ticket
// is obtained and becomes 1 once the bus has driven through. The two kinds of ticket differ only
// in the balance, 100 - 10 = 90 for cash and an unchanged 100 for the advert.
TEST(TollPlaza, PaidAndAdvertTicketsAreBothLoggedOnLeaving) {
    for (bool advert : {false, true}) {
        SCOPED_TRACE(advert);
        TollRig rig(100);
        CreepIn(rig, 0);
        if (advert)
            rig.logic->TollPlazaRewardAd();
        else
            rig.logic->tollPlazaTicketButton->onClick.Invoke();
        EXPECT_EQ(CashManager::Balance(), advert ? 100 : 90);
        EXPECT_EQ(rig.Logged("Paying_For_TollPlaza_Ticket"), 0);
        rig.h.StepSeconds(2);
        rig.Drive(6, 6);
        EXPECT_EQ(rig.Logged("Paying_For_TollPlaza_Ticket"), 1);
    }
}

TEST(TollPlaza, ABusReleasedWithoutATicketIsOfferedOneAgainWhenItStopsAgain) {
    TollRig rig(100);
    CreepIn(rig, 0);
    ASSERT_TRUE(rig.PanelShown());
    // Frees the bus and hides the panel without going through either way of getting a ticket. With
    // the canvas hidden here, the panel seen at the end has to come from the second stop and not
    // be left over from the first.
    rig.logic->BTNUnFreezeRigidBody();
    rig.logic->tollPlazaCanvas->SetActive(false);
    // It backs out of the waiting area: the barriers stay down, nothing is charged.
    rig.Drive(-6, 5);
    EXPECT_FALSE(rig.logic->busStoppedInTrigger);
    EXPECT_EQ(CashManager::Balance(), 100);
    EXPECT_EQ(rig.Logged("Paying_For_TollPlaza_Ticket"), 0);
    // Stopping again in front of the same barriers opens the panel again.
    CreepIn(rig, 0);
    EXPECT_TRUE(rig.PanelShown());
    EXPECT_TRUE(rig.Held());
}

TEST(TollPlaza, ABusThatCameThroughFromTheOtherSideIsNotHeldBehindThem) {
    TollRig rig(100);
    // Past the barriers heading away from them, stopped in the other direction's waiting area.
    eng::Transform* area = rig.Plaza(0)->Find("Waiting Area North");
    rig.bus->transform()->SetPositionAndRotation(area->TransformPoint({3.5f, 1.5f, 12}),
                                                 area->rotation());
    // At rest inside a waiting area the bus meets the speed condition, so only its side of the
    // barriers can be what spares it.
    rig.bus->SetVelocity(eng::Vec3(0));
    // Thirty frames give the stop test time to act; checking at once could pass merely because
    // nothing had run yet.
    rig.h.Step(30);
    EXPECT_FALSE(rig.PanelShown());
    EXPECT_FALSE(rig.Held());
}

TEST(TrafficCheck, EachPlazaCrossedSwapsTheTrafficSetsAndTwoSwapThemBack) {
    TollRig rig(100);
    auto* check = rig.bus->gameObject()->GetComponent<TrafficCheck>();
    // Level index 4 starts in the village.
    EXPECT_TRUE(check->_inVillage);
    EXPECT_TRUE(rig.village->activeSelf());
    EXPECT_FALSE(rig.city->activeSelf());
    for (int plaza : {0, 1}) {
        SCOPED_TRACE(plaza);
        // Read afresh on each pass, because the crossing is expected to flip the flag, not set a
        // fixed value: true becomes false at plaza 0, then true again at plaza 1.
        const bool before = check->_inVillage;
        // Through the checker with the barriers up (a ticket by advert).
        eng::Transform* t = rig.Plaza(plaza);
        rig.bus->transform()->SetPositionAndRotation(t->TransformPoint({3.5f, 1.5f, -10}),
                                                     t->rotation());
        rig.bus->SetVelocity(eng::Vec3(0));
        rig.h.Step(5);
        ASSERT_TRUE(rig.PanelShown());
        rig.logic->TollPlazaRewardAd();
        rig.h.StepSeconds(2);
        rig.Drive(8, 4);
        EXPECT_EQ(check->_inVillage, !before);
        EXPECT_EQ(rig.village->activeSelf(), !before);
        EXPECT_EQ(rig.city->activeSelf(), before);
    }
    EXPECT_TRUE(check->_inVillage) << "two plazas crossed: back to the set it started with";
}

TEST(TrafficCheck, CareerStartsFromTheLevelsVillageFlagFreeRideRunsBothSets) {
    struct Case {
        GameMode mode;
        int level;
        bool village, city;
    };
    for (const Case c :
         {Case{GameMode::Career, 4, true, false}, Case{GameMode::Career, 3, false, true},
          Case{GameMode::FreeRide, 0, true, true}}) {
        SCOPED_TRACE(c.level);
        test::Harness h;
        auto& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
        // Level and mode are chosen before the scene is built, since the component takes its
        // starting set from them.
        catalogue.selectedLevel = c.level;
        catalogue.gameMode = c.mode;
        TrafficCheck* check = nullptr;
        eng::GameObject *city = nullptr, *village = nullptr;
        h.Build([&](eng::Scene& s) {
            eng::GameObject* bus = s.CreateObject("Bus");
            // This call puts the TrafficCheck on the bus, so the lookup below must come after it.
            // The city and village are empty objects whose active flags are all the test needs.
            BuildTolls({s, CityMap::First(), bus, nullptr, nullptr});
            check = bus->GetComponent<TrafficCheck>();
            city = s.CreateObject("City");
            village = s.CreateObject("Village");
            check->_cityParent = city;
            check->_villageParent = village;
        });
        h.Step(2);
        // The mode has to be part of the condition: in free ride the village set is shown, so
        // c.village is true, yet the flag is expected to be false.
        EXPECT_EQ(check->_inVillage, c.mode == GameMode::Career && c.village)
            << "free ride starts in the city";
        EXPECT_EQ(village->activeSelf(), c.village);
        EXPECT_EQ(city->activeSelf(), c.city);
    }
}

}  // namespace

namespace {

// Level indices count from 0, so Career(0) is the first level and has no plazas.
TEST(TollPlaza, OnlyCareerLevelsAfterTheFirstHaveTheirPlazas) {
    struct Case {
        LevelChoice choice;
        bool plazas;
    };
    for (const Case& c : {Case{LevelChoice::Career(0), false}, Case{LevelChoice::Career(4), true},
                          Case{LevelChoice::FreeRide(), false}}) {
        SCOPED_TRACE(c.choice.level);
        test::Harness h;
        eng::DataAssets::Reset<LevelDataContainer>();
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        StartLevel(h.engine(), c.choice, StartPress::Now);
        h.Step(5);
        // The search includes inactive objects: without plazas in play their parent still exists
        // but is switched off, so the difference shows in activeInHierarchy and not in a null
        // result.
        eng::GameObject* all = h.scene().Find("All TollPlaza", true);
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->activeInHierarchy(), c.plazas);
        auto* logic = h.scene().FindObjectOfType<LevelLogics>(true);
        ASSERT_NE(logic, nullptr);
        EXPECT_TRUE(logic->isActiveAndEnabled()) << "the start enables the toll logic";
    }
}

}  // namespace

namespace {

TEST(TollPlaza, AWatchedAdvertInTheGameplaySceneOpensTheBarriersForNothing) {
    test::Harness h;
    test::FreshRun();
    eng::DataAssets::Reset<LevelDataContainer>();
    GameBootOptions options{nullptr, eng::AudioOutput::Null, std::nullopt};
    // Adverts must be switched on before the boot, because the network fetched below is expected
    // to be in place once the boot is done.
    options.adverts = true;
    BootGame(h.engine(), options);
    auto* network = dynamic_cast<pkg::adsdk::LocalAdNetwork*>(AdSdk::Current());
    ASSERT_NE(network, nullptr);
    h.StepSeconds(2);
    // A known balance that the final check finds unchanged, which shows that the advert ticket
    // cost nothing.
    eng::PlayerPrefs::SetInt(keys::totalCash, 50);
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::Career(4), StartPress::Now));
    h.Step(2);
    // An interstitial left open would also satisfy the later wait for an open advert, and the test
    // would then follow the wrong one.
    if (network->Open()) network->CloseOpenAdvert();  // the start press's interstitial
    h.StepSeconds(3);
    // The real bus, standing where a southbound bus waits at the northern plaza.
    auto* logic = h.scene().FindObjectOfType<LevelLogics>(true);
    eng::Transform* area =
        h.scene().Find(CityMap::First().tollPlazas[0].id)->transform()->Find("Waiting Area South");
    auto* body = h.scene().FindWithTag("Player")->GetComponent<eng::Rigidbody>();
    body->transform()->SetPositionAndRotation(
        area->Find("Stand Point")->position() + eng::Vec3(0, 0.3f, 0), area->rotation());
    body->SetVelocity(eng::Vec3(0));
    // Waits on the condition rather than a fixed number of frames: the bus is set down 0.3 m above
    // the stand point and has to settle before it counts as stopped.
    ASSERT_TRUE(h.StepUntil([&] { return logic->tollPlazaCanvas->activeSelf(); }, 5));
    h.scene().Find("Toll Advert Button", true)->GetComponent<eng::Button>()->onClick.Invoke();
    ASSERT_TRUE(h.StepUntil([&] { return network->Open().has_value(); }, 5));
    h.StepSeconds(7);  // watched to the end: it closes itself and pays
    EXPECT_FALSE(network->Open());
    EXPECT_TRUE(logic->ticketBought);
    EXPECT_FALSE(logic->tollPlazaCanvas->activeSelf());
    EXPECT_TRUE(logic->tollPlazaAnim->IsInState("OpenBarriers"));
    EXPECT_EQ(CashManager::Balance(), 50);
}

}  // namespace

namespace {

// The press is recognised by the event it logs, so the test puts its own in-memory log in place
// before invoking the button.
TEST(TollPlaza, ThePanelsRestartButtonRestartsTheLevel) {
    test::Harness h;
    pkg::analytics::MemoryEventLog events;
    eng::DataAssets::Reset<LevelDataContainer>();
    BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    Analytics::Install(&events);
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::Career(4), StartPress::Now));
    h.Step(5);
    // No bus has been brought to a plaza here, so the button is looked up among inactive objects
    // too and its handler is invoked directly.
    h.scene().Find("Toll Restart Button", true)->GetComponent<eng::Button>()->onClick.Invoke();
    h.Step(2);
    EXPECT_TRUE(events.Saw("Restart_Button_Pressed"));
    // The log is a local of this test, so the pointer to it is taken out before it goes out of
    // scope.
    Analytics::Install(nullptr);
}

}  // namespace
