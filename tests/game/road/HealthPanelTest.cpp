// The health bar and the zero-health crane panel in a real career level: hits lower the bar, a
// broken-down bus is held under the panel, and a repair is paid, hidden and released.
#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/road/CollisionsManager.h"
#include "game/road/FuelManager.h"
#include "tests/game/road/CareerScene.h"

namespace {

// Writes the stored balance directly, so it can be called after the level has been built and just
// before a payment.
void SetCash(test::CareerScene& s, int cash) {
    s.h.prefs().SetInt(keys::totalCash, cash);
}

// Returns a fraction from 0 to 1, so compare it with a health percentage only after multiplying by
// 100.
float BarFill(test::CareerScene& s) {
    eng::Transform* fill = s.h.scene().Find("Health Fill", true)->transform()->Find("Fill");
    return fill->gameObject()->GetComponent<eng::Image>()->fillAmount();
}

struct DropCase {
    std::vector<float> hits;
    float gap;  // seconds between the hits
    // The percentage expected once the bar has come to rest, not straight after the last hit.
    float health;
    bool broken;
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.hits.size() << " hits, " << c.gap << " s apart";
}

class HealthDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(HealthDrop, TheBarEndsWhereTheHitsTakeItAndZeroCallsTheCrane) {
    const DropCase& c = GetParam();
    test::CareerScene s;
    for (float points : c.hits) {
        // The hit is raised as an event, with no pedestrian in the scene, so the points are exact
        // and no real contact is needed.
        CollisionsManager::OnPedestrianCollision.Raise(points);
        s.h.StepSeconds(c.gap);
    }
    // Health runs down over time, so the last hit needs this wait before the health and the bar
    // can be compared with the final value.
    s.h.StepSeconds(2);
    EXPECT_NEAR(s.Health().HealthPercentAge(), c.health, 0.01f);
    EXPECT_NEAR(BarFill(s) * 100, c.health, 0.01f) << "the bar shows the health";
    EXPECT_EQ(s.Shown("Crane Panel"), c.broken);
    EXPECT_EQ(s.Held(), c.broken);
}

// A hit that lands while the bar is still dropping takes nothing: 30 and then 20 after 0.1 s ends
// at 100 - 30 = 70, but after 1.5 s at 50. A single hit of 150 stops at 0, not -50.
INSTANTIATE_TEST_SUITE_P(
    Road, HealthDrop,
    ::testing::Values(DropCase{{50, 50}, 1.5f, 0, true},    // two pedestrians after the cool-down
                      DropCase{{150}, 0, 0, true},          // clamped at zero
                      DropCase{{30, 20}, 0.1f, 70, false},  // the second starts mid-drop
                      DropCase{{30, 20}, 1.5f, 50, false}));

struct RepairCase {
    int cash;
    bool repaired;
};
void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << "cash " << c.cash;
}
class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, PayingChargesHidesThePanelAndReleasesTheBus) {
    const RepairCase& c = GetParam();
    test::CareerScene s;
    // More than full health, so the bus is certain to be broken down and the panel up before the
    // cash is set.
    CollisionsManager::OnEnvCollision.Raise(120);
    s.h.StepSeconds(2);
    ASSERT_TRUE(s.Shown("Crane Panel"));
    SetCash(s, c.cash);
    ASSERT_TRUE(s.ui.Tap("Repair Button"));
    s.h.Step(2);
    // The default of -1 matches no expected balance, so a missing key fails the check. A repair
    // costs 2000: 5000 leaves 3000, exactly 2000 leaves 0, and 1999 is left untouched.
    EXPECT_EQ(s.h.prefs().GetInt(keys::totalCash, -1), c.repaired ? c.cash - 2000 : c.cash);
    EXPECT_EQ(s.Shown("Crane Panel"), !c.repaired);
    // The hold goes together with the panel; a refused payment must leave both in place.
    EXPECT_EQ(s.Held(), !c.repaired);
    EXPECT_NEAR(s.Health().HealthPercentAge(), c.repaired ? 100 : 0, 0.01f);
    EXPECT_EQ(s.Shown("Insufficient Funds Text"), !c.repaired);
    // Together with the two frames above, this passes the message's two seconds by a small margin.
    s.h.StepSeconds(2.2);
    EXPECT_FALSE(s.Shown("Insufficient Funds Text")) << "the message goes after 2 s";
}

INSTANTIATE_TEST_SUITE_P(Road, Repair,
                         ::testing::Values(RepairCase{2000, true}, RepairCase{1999, false},
                                           RepairCase{5000, true}));

// With no coordinator to show an advert the button must not repair anything: the panel, the hold
// and the broken state stay, and a notice is all that appears.
TEST(HealthPanel, TheAdvertButtonOnlySaysSoWithoutAnAdvertCoordinator) {
    test::CareerScene s;
    CollisionsManager::OnEnvCollision.Raise(100);
    s.h.StepSeconds(2);
    ASSERT_TRUE(s.ui.Tap("Repair Advert Button"));
    s.h.Step(2);
    EXPECT_TRUE(s.Shown("Crane Panel"));
    EXPECT_TRUE(s.Held());
    EXPECT_TRUE(s.Health().IsBroken());
    ASSERT_TRUE(s.Shown("Repair Advert Notice"));
    EXPECT_EQ(s.ui.ReadText("Repair Advert Notice"), "Adverts are off in this game.");
}

TEST(HealthPanel, TheCompleteScreenTakesItsHealthBonusFromTheBar) {
    test::CareerScene s;
    // 100 - 25 leaves 75 percent, and the two seconds let the drop finish before the level is
    // completed.
    CollisionsManager::OnEnvCollision.Raise(25);
    s.h.StepSeconds(2);
    GameManager::ins->LevelCompeleted();
    // The row is read only after this long wait, by when the complete screen must have filled it
    // in.
    s.h.StepSeconds(8.5);
    EXPECT_EQ(s.ui.ReadText("Row 1 Value"), "100") << "75 % health";
}

}  // namespace

namespace {

bool TankEmptyPanel(test::CareerScene& s) {
    return s.Shown("Fuel Finished");
}

// Half a percent is where a burning tank ends, so the bus need not be driven dry; the wait gives
// the fuel sequence a tick to notice and open its panel.
void RunDry(test::CareerScene& s) {
    FuelManager::ins->SetStartingFuel(0.5f);
    s.h.StepSeconds(1.5);
}

// Both a pause and a dry tank mute the sound, so resuming may lift the pause's mute only while the
// tank is not dry.
TEST(DryBus, StaysSilentThroughAPauseUntilItsRefill) {
    test::CareerScene s;
    // Enough for the refill of 30 that has to bring the sound back.
    SetCash(s, 100);
    RunDry(s);
    ASSERT_TRUE(TankEmptyPanel(s));
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0);
    GameManager::ins->BTNPause();
    s.h.Step(2);
    GameManager::ins->BTNResume();
    s.h.Step(2);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0) << "resuming does not unmute a dry bus";
    EXPECT_TRUE(s.Held());
    ASSERT_TRUE(s.ui.Tap("Fuel Finished Refill Button"));
    s.h.Step(2);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1);
    // The same pause again with a full tank. It shows that resuming does unmute, so the silence
    // checked earlier comes from the dry tank and not from a resume that leaves the volume alone.
    GameManager::ins->BTNPause();
    s.h.Step(2);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0);
    GameManager::ins->BTNResume();
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1) << "a full tank plays again after a pause";
}

// A bus that is broken down and dry at once needs both fixed before it may drive on, in either
// order; the repair does not unmute the dry bus and the refill does not release the broken one.
TEST(BrokenAndDry, TheBusGoesOnlyOnceBothAreFixed) {
    // Each order gets its own scene, with the bus broken down first and then run dry, so both
    // panels are up before anything is fixed.
    for (const bool repairFirst : {true, false}) {
        SCOPED_TRACE(repairFirst ? "repair first" : "refill first");
        test::CareerScene s;
        SetCash(s, 5000);
        CollisionsManager::OnEnvCollision.Raise(150);
        s.h.StepSeconds(2);
        RunDry(s);
        ASSERT_TRUE(s.Shown("Crane Panel"));
        ASSERT_TRUE(TankEmptyPanel(s));
        if (repairFirst) {
            // ResetHealth and RefilFuel take their own payment, so calling them directly costs the
            // same as pressing the buttons.
            s.Health().ResetHealth();
            s.h.Step(2);
            EXPECT_FALSE(s.Shown("Crane Panel"));
            EXPECT_TRUE(s.Held()) << "still dry";
            EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0) << "still dry";
            FuelManager::ins->RefilFuel();
        } else {
            FuelManager::ins->RefilFuel();
            s.h.Step(2);
            EXPECT_FALSE(TankEmptyPanel(s));
            // Refilling lifts only the fuel's reason for the hold. Any new code that releases the
            // bus has to ask about the health and the tank alike.
            EXPECT_TRUE(s.Held()) << "still broken down";
            s.Health().ResetHealth();
        }
        s.h.Step(2);
        EXPECT_FALSE(s.Held());
        EXPECT_FALSE(s.Shown("Crane Panel"));
        EXPECT_FALSE(TankEmptyPanel(s));
        EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1);
        // 2970 in either order: each fix is charged once, and neither pays for the other.
        EXPECT_EQ(s.h.prefs().GetInt(keys::totalCash, -1), 5000 - 2000 - 30);
    }
}

}  // namespace
