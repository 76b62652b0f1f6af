// What the player chose in the menu is what the next level drives: the bought bus and the hired
// driver, through the real start of a level.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/ui/Button.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/company/DriversManager.h"
#include "game/company/DriversScreen.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/analytics/EventLog.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

TEST(GarageToLevel, TheBoughtBusAndTheHiredDriverDriveTheNextLevel) {
    test::Harness h;
    pkg::analytics::MemoryEventLog events;
    BootGame(h.engine(), &events, eng::AudioOutput::Null);
    eng::DataAssets::Reset<BusSelection>();
    eng::DataAssets::Reset<DriverSelection>();
    eng::DataAssets::Reset<LevelDataContainer>();
    const BusSelection fresh;
    eng::PlayerPrefs::SetInt(keys::totalCash, fresh.buses[1].busPrice + 5000);
    test::Garage g(h);
    test::UiDriver& ui = g.ui;
    ASSERT_TRUE(ui.Tap("Next Bus Button"));
    ASSERT_TRUE(ui.Tap("Buy Bus Button"));
    ASSERT_TRUE(ui.Tap("Purchase Yes Button"));
    ASSERT_TRUE(ui.Tap("Select Bus Button"));
    // The drivers screen of the same menu: hire Priya and seat her in the player's bus.
    DriversManager* dm = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* area = eng::CreateUiObject(s, "Drivers Area", nullptr);
        dm = BuildDriversScreen(h.engine(), *area).drivers;
    });
    h.Step(2);
    Driver& priya = *dm->instantiatedDriverList.at(1).Get();
    dm->BTNYesButton(1, priya);
    priya.selectDriverForRide.Get()->onClick.Invoke();

    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::FreeRide()));
    h.Step(2);
    EXPECT_TRUE(events.Saw("Player_is_Using_Bus_1"));
    EXPECT_TRUE(events.Saw("Player_is_Using_Driver_1"));
    ASSERT_NE(BusSpecificStuff::Ins, nullptr);
    EXPECT_EQ(BusSpecificStuff::Ins->seats.size(), static_cast<size_t>(fresh.buses[1].body.seats));
}

}  // namespace
