// The tank: burning while the bus moves, the gauge, the empty tank, the refill for cash and the
// station's panel, driven through the objects the gameplay recipe builds.
#include <gtest/gtest.h>

#include "tests/game/road/FuelFixture.h"

namespace {

using test::FuelRig;

// The limit is strict: at exactly 1.0 m/s nothing burns, at 1.05 a tick takes half a percent. The
// text drops the fraction, so 99.5 reads "99%" while the bar shows 0.995.
TEST(Fuel, BurnsHalfAPercentPerTickOnlyAboveOneMetrePerSecond) {
    struct Case {
        float speed;
        float left;
        const char* text;
    };
    for (const Case c : {Case{0, 100, "100%"}, Case{1.0f, 100, "100%"}, Case{1.05f, 99.5f, "99%"},
                         Case{12, 99.5f, "99%"}}) {
        SCOPED_TRACE(c.speed);
        // A new rig for each case starts with a full tank and the same position within a tick.
        FuelRig rig;
        rig.Drive(c.speed);
        EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, c.left);
        EXPECT_EQ(rig.Text(), c.text);
        EXPECT_FLOAT_EQ(rig.Bar(), c.left / 100);
    }
    FuelRig rig;
    rig.Drive(8, 3);
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 98.5f) << "one burn per tick, however long the frames";
}

TEST(Fuel, GaugeColourFollowsTheBandAtTheNextTick) {
    const eng::Vec4 green(0, 1, 0, 1), yellow(1, 235.0f / 255, 4.0f / 255, 1), red(1, 0, 0, 1);
    struct Case {
        float fuel;
        eng::Vec4 color;
    };
    // The bands meet at 60 and 40, and each limit belongs to the upper band: 60 is green and 59.5
    // yellow, 40 is yellow and 39.5 red.
    for (const Case c : {Case{100, green}, Case{60, green}, Case{59.5f, yellow}, Case{40, yellow},
                         Case{39.5f, red}, Case{1, red}}) {
        SCOPED_TRACE(c.fuel);
        FuelRig rig;
        rig.fuel->SetStartingFuel(c.fuel);
        // At speed 0 the tick recolours the gauge without burning, so the fuel stays exactly on
        // the limit being tested.
        rig.Drive(0);
        EXPECT_EQ(rig.fuel->_fuelBar->color, c.color);
        EXPECT_EQ(rig.fuel->_fuelLogo->color, c.color);
    }
}

TEST(Fuel, StartingFuelShowsAtOnceAndTurnsRedAtTheNextTick) {
    FuelRig rig;
    // Setting the fuel writes the text and the bar straight away but leaves the colour to the
    // tick, so for up to one tick the gauge can show a low level in green.
    rig.fuel->SetStartingFuel(30);
    EXPECT_EQ(rig.Text(), "30%");
    EXPECT_FLOAT_EQ(rig.Bar(), 0.3f);
    EXPECT_EQ(rig.fuel->_fuelBar->color, eng::Vec4(0, 1, 0, 1)) << "still the last tick's colour";
    rig.Drive(0);
    EXPECT_EQ(rig.fuel->_fuelBar->color, eng::Vec4(1, 0, 0, 1));
}

TEST(Fuel, EmptyTankHoldsTheBusAndMutesUntilAPaidRefillStartsBurningAgain) {
    // The cash equals the price of a refill, 30, which makes this the smallest balance that can
    // pay.
    FuelRig rig(30);
    rig.fuel->SetStartingFuel(1.5f);
    // Traced by ticks: 1.5 burns to 1.0, which is not yet empty, and the next tick takes it to
    // 0.5, which is.
    rig.Drive(5);
    EXPECT_FALSE(rig.fuel->IsEmpty()) << "1.0 left still burns";
    rig.Drive(5);
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 0.5f) << "the last tick leaves half a percent";
    EXPECT_TRUE(rig.fuel->IsEmpty());
    EXPECT_EQ(rig.Text(), "0%");
    // The gauge reads zero although half a percent is left in the amount, so use IsEmpty and not a
    // comparison with 0 to tell a dry tank.
    EXPECT_FLOAT_EQ(rig.Bar(), 0);
    EXPECT_TRUE(rig.EmptyPanel());
    EXPECT_TRUE(rig.Held());
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0);
    rig.Drive(5, 2);
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 0.5f) << "the sequence has stopped";

    rig.Press(rig.fuel->refilFuelButton);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1);
    EXPECT_FALSE(rig.Held());
    EXPECT_FALSE(rig.EmptyPanel());
    EXPECT_FALSE(rig.fuel->IsEmpty());
    EXPECT_EQ(rig.Text(), "100%");
    EXPECT_EQ(CashManager::Balance(), 0) << "exactly the price pays";
    EXPECT_TRUE(rig.events.Saw("Paying_For_Fuel_At_Fuel_Station"));
    rig.Drive(5, 2);
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 99) << "burning again";
}

TEST(Fuel, TooLittleCashShowsTheMessageForTwoRealSecondsAndKeepsTheBusHeld) {
    // One short of the price, so the refill must change neither cash, fuel nor hold.
    FuelRig rig(29);
    rig.fuel->SetStartingFuel(1);
    rig.Drive(5);
    ASSERT_TRUE(rig.EmptyPanel());
    rig.Press(rig.fuel->refilFuelButton);
    EXPECT_TRUE(rig.LowCashShown());
    EXPECT_TRUE(rig.Held());
    EXPECT_TRUE(rig.EmptyPanel());
    EXPECT_EQ(CashManager::Balance(), 29);
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 0.5f);
    // Paused: the message still goes after two seconds of real time.
    eng::Time::SetTimeScale(0);
    // The second press comes at 1.5 s and the check at 2.1 s. Had that press restarted the two
    // seconds, the message would stay until 3.5 s and the check would fail.
    rig.h.StepSeconds(1.5);
    rig.Press(rig.fuel->refilFuelButton);  // a press meanwhile starts nothing new
    rig.h.StepSeconds(0.6);
    EXPECT_FALSE(rig.LowCashShown());
    eng::Time::SetTimeScale(1);
    rig.Press(rig.fuel->refilFuelButton);
    EXPECT_TRUE(rig.LowCashShown()) << "shown again once the last one went";
}

TEST(Fuel, StationHoldsAStoppedBusAtNinetyPercentOrLess) {
    struct Case {
        float fuel, speed;
        bool held;
    };
    // 90 percent is included and 90.5 is not; the speed must be below 1 m/s, so 1.0 drives on and
    // 0.9 is stopped.
    for (const Case c :
         {Case{90, 0, true}, Case{90.5f, 0, false}, Case{50, 1.0f, false}, Case{50, 0.9f, true}}) {
        SCOPED_TRACE(testing::Message() << c.fuel << " % at " << c.speed << " m/s");
        FuelRig rig;
        rig.fuel->SetStartingFuel(c.fuel);
        rig.ParkAt(2);
        // The speed is set again on every frame until the bus is held. Five frames at 1 m/s cover
        // less than 10 cm, so the bus stays on the pull-in.
        for (int i = 0; i < 5 && !rig.Held(); ++i) {
            rig.bus->SetVelocity(rig.bus->transform()->forward() * c.speed);
            rig.h.Step();
        }
        // True in all four cases: being in the station is not enough to open the panel, the fuel
        // and the speed decide.
        EXPECT_TRUE(FuelRefillTrigger::InFuelRefilTrigger);
        EXPECT_EQ(rig.StationPanel(), c.held);
        EXPECT_EQ(rig.Held(), c.held);
        EXPECT_EQ(rig.events.Saw("Player_Has_Entered_Fuel_Station"), c.held);
    }
}

TEST(Fuel, ClosedStationPanelStaysClosedUntilTheBusLeavesAndComesBack) {
    FuelRig rig;
    rig.fuel->SetStartingFuel(50);
    rig.ParkAt(0);
    rig.h.Step(3);
    ASSERT_TRUE(rig.StationPanel());
    // Closing takes both steps, since hiding the panel and releasing the bus are separate.
    rig.fuel->UnFreezeRigidBody();
    rig.fuel->fuelRefilCanvas->SetActive(false);
    // The bus still stands there with 50 percent, so the fuel and speed rules would open the panel
    // again; what keeps it shut is that this visit has had its panel.
    rig.h.Step(10);
    EXPECT_FALSE(rig.StationPanel()) << "standing on in the station";
    EXPECT_FALSE(rig.Held());
    rig.ParkAt(0, 40);  // out past the pull-in's end
    rig.h.Step(3);
    EXPECT_FALSE(FuelRefillTrigger::InFuelRefilTrigger);
    rig.ParkAt(0);
    rig.h.Step(3);
    EXPECT_TRUE(rig.StationPanel()) << "a new visit";
}

TEST(Fuel, RefillAtAStationChargesOnceAndKeepsOneBurningSequence) {
    FuelRig rig(100);
    // At 40 percent the tank has not run dry, so burning has not ended for lack of fuel when the
    // refill starts it. Two ticks must then take 100 to 99; a second sequence would make it 98.
    rig.fuel->SetStartingFuel(40);
    rig.ParkAt(4);
    rig.h.Step(3);
    ASSERT_TRUE(rig.Held());
    rig.Press(rig.fuel->refilFuelStationButton);
    EXPECT_FALSE(rig.Held());
    EXPECT_FALSE(rig.StationPanel());
    EXPECT_EQ(CashManager::Balance(), 70);
    EXPECT_EQ(rig.Text(), "100%");
    rig.bus->transform()->SetPosition({-1000, 1.5f, -1000});
    rig.Drive(6, 2);
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 99) << "a second sequence would burn twice as fast";
}

TEST(Fuel, AdvertButtonsOnlySaySoWithoutAnAdvertCoordinator) {
    FuelRig rig(0);
    rig.fuel->SetStartingFuel(50);
    rig.ParkAt(1);
    rig.h.Step(3);
    ASSERT_TRUE(rig.StationPanel());
    rig.h.scene()
        .Find("Fuel Station Advert Button", true)
        ->GetComponent<eng::Button>()
        ->onClick.Invoke();
    // The panel, the hold and the fuel are all unchanged, so the button gives no free refill and
    // no way out of the station.
    EXPECT_TRUE(rig.StationPanel());
    EXPECT_TRUE(rig.Held());
    EXPECT_FLOAT_EQ(rig.fuel->_fuelAmount, 50);
    eng::GameObject* notice = rig.h.scene().Find("Fuel Station Advert Notice", true);
    // Stops the test here if the notice was not found, as the next lines dereference it.
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(notice->GetComponent<eng::Text>()->text, "Adverts are off in this game.");
}

}  // namespace
