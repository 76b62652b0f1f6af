// The drivers screen: the roster as data, the cards, hiring with its notice, and the player's
// own driver with exactly one model on show.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Transform.h"
#include "engine/data/DataFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "game/company/DriverSelectionManager.h"
#include "tests/game/company/MenuFixture.h"
#include "tests/support/TempDir.h"

namespace {

using test::Menu;

// Checks the roster data first, then the drivers screen built from it. The screen tests prepare
// the store, load a menu, act through buttons or the manager, and compare cards, panels and stored
// keys. A driver's id is also the index of the card, the model and the hired key, which is why the
// tests pass one number everywhere. Shown asks for activity in the whole hierarchy, so a widget
// under a closed parent counts as hidden, and so does a null one.
bool Shown(const eng::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

TEST(DriversRoster, ReadsEveryDriverAndOneRoutePerLevel) {
    DriversRoster roster;
    ASSERT_GE(roster.allDrivers.size(), 3u);
    EXPECT_EQ(roster.routes.size(), 20u);
    // Ids have to match positions, because the id of a driver is used to index the cards and the
    // display models.
    for (size_t i = 0; i < roster.allDrivers.size(); ++i)
        EXPECT_EQ(roster.allDrivers[i].driverID, static_cast<int>(i));
    EXPECT_EQ(ProfitText(DriversScriptableObj::Profit::Low), "Profit: $");
    EXPECT_EQ(ProfitText(DriversScriptableObj::Profit::High), "Profit: $$$");
}

TEST(DriversRoster, BadDataNamesTheField) {
    test::TempDir dir;
    std::ifstream in(eng::AssetPath("data/roster.json"));
    const nlohmann::json good = nlohmann::json::parse(in);
    // Each case spoils a single field of the shipped roster, so the rest stays valid and the error
    // has to name that field. Removing the last route leaves 19 where 20 are expected.
    const struct {
        const char* field;
        std::function<void(nlohmann::json&)> spoil;
    } cases[] = {
        {"profit", [](nlohmann::json& d) { d["drivers"][1]["profit"] = "Huge"; }},
        {"hireCost", [](nlohmann::json& d) { d["drivers"][2]["hireCost"] = -5; }},
        {"icon", [](nlohmann::json& d) { d["drivers"][0]["portrait"]["icon"] = "no_such_face"; }},
        {"routes", [](nlohmann::json& d) { d["routes"].erase(d["routes"].size() - 1); }},
        {"totalTime", [](nlohmann::json& d) { d["routes"][3]["totalTime"] = 0; }},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the damage of one from reaching the next.
        nlohmann::json doc = good;
        c.spoil(doc);
        const std::string path = dir.File("roster.json");
        std::ofstream(path) << doc.dump();
        try {
            DriversRoster broken(path);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(DriversScreen, FreshInstallShowsTheFirstDriverHired) {
    Menu m;
    Driver& first = m.card(0);
    // Nothing was written to the store beforehand, so loading the menu itself has to mark driver 0
    // as hired.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::DriverHired(0)), 1);
    EXPECT_TRUE(Shown(first.statusText.Get()));
    EXPECT_EQ(first.statusText.Get()->text, "Status: Available");
    EXPECT_TRUE(Shown(first.selectDriverForRide.Get()));
    EXPECT_TRUE(Shown(first.hiredImage.Get()));
    EXPECT_FALSE(Shown(first.hireButton.Get()));
    Driver& second = m.card(1);
    EXPECT_FALSE(Shown(second.statusText.Get()));
    EXPECT_FALSE(Shown(second.selectDriverForRide.Get()));
    EXPECT_TRUE(Shown(second.hireCostText.Get()));
    EXPECT_EQ(second.hireCostText.Get()->text,
              std::to_string(second.driversScriptableObj->hireCost) + "$");
}

TEST(DriversScreen, HiringNeedsTheWholeCostAndMayLeaveNothing) {
    Menu m;
    Driver& priya = m.card(1);
    const int cost = priya.driversScriptableObj->hireCost;
    // One short of the price: the hire has to be refused with balance and hired flag untouched.
    eng::PlayerPrefs::SetInt(keys::totalCash, cost - 1);
    // Invoke runs the button's handler directly; the two steps let the dialog appear before its
    // Yes button is tapped by name.
    priya.hireButton.Get()->onClick.Invoke();
    m.h.Step(2);
    EXPECT_EQ(m.ui.ReadText("Hire Cost"), "HIRE COST:\t" + std::to_string(cost) + "$");
    ASSERT_TRUE(m.ui.Tap("Hire Yes Button"));
    EXPECT_TRUE(m.dm().insufficentFunds.Get()->activeSelf());
    EXPECT_EQ(CashManager::Balance(), cost - 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::DriverHired(1)), 0);
    // The notice is checked on both sides of its 1.5 seconds: still up after 1.3, gone after 1.3 +
    // 0.3 = 1.6.
    m.h.StepSeconds(1.3);
    EXPECT_TRUE(m.dm().insufficentFunds.Get()->activeSelf());
    m.h.StepSeconds(0.3);
    EXPECT_FALSE(m.dm().insufficentFunds.Get()->activeSelf()) << "1.5 s of real time";

    // Cash equal to the cost is enough, which takes the balance to exactly 0.
    eng::PlayerPrefs::SetInt(keys::totalCash, cost);
    priya.hireButton.Get()->onClick.Invoke();
    m.h.Step(2);
    ASSERT_TRUE(m.ui.Tap("Hire Yes Button"));
    EXPECT_EQ(CashManager::Balance(), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::DriverHired(1)), 1);
    EXPECT_TRUE(Shown(priya.statusText.Get()));
    EXPECT_FALSE(Shown(priya.hireCostText.Get()));
    EXPECT_FALSE(m.dm().hireDialog.Get()->gameObject()->activeSelf());
}

TEST(DriversScreen, OwnDriverShowsExactlyOneModel) {
    Menu m("", [] { Menu::Hire(3); });
    DriverSelectionManager& display = *m.dm()._driverSelection.Get();
    EXPECT_EQ(display.ShownCount(), 1);
    EXPECT_TRUE(display._drivers[0].Get()->activeSelf());
    // Choosing driver 3 has to hide model 0 as well as show model 3, so the count stays at one.
    m.card(3).selectDriverForRide.Get()->onClick.Invoke();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::selectedDriver), 3);
    EXPECT_EQ(display.ShownCount(), 1);
    EXPECT_TRUE(display._drivers[3].Get()->activeSelf());
    EXPECT_EQ(m.card(3).selectDriverLabel.Get()->text, "DRIVING");
    EXPECT_EQ(m.card(0).selectDriverLabel.Get()->text, "DRIVE");
    // This call bypasses the card's button, so the refusal has to come from the manager itself.
    m.dm().SelectDriverForPlaying(*m.card(4).driversScriptableObj);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::selectedDriver), 3) << "Lars is not hired";
}

TEST(DriversScreen, StoredDriverOutOfRangeFallsBackToTheFirst) {
    Menu m("", [] { eng::PlayerPrefs::SetInt(keys::selectedDriver, 42); });
    EXPECT_EQ(m.dm().SelectedDriver(), 0);
    DriverSelectionManager& display = *m.dm()._driverSelection.Get();
    EXPECT_EQ(display.ShownCount(), 1);
    EXPECT_TRUE(display._drivers[0].Get()->activeSelf());
}

TEST(DriversScreen, ADriverOnARouteShowsItOnItsCard) {
    Menu m;
    // Send picks the route first, then looks for available drivers, then assigns the card, in the
    // order the route panel uses.
    ASSERT_TRUE(m.Send(0, 0));
    EXPECT_EQ(m.card(0).statusText.Get()->text, "Status: OnRoute");
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::AssignedDriverLevel(0)), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::DriverAssignedToLevel(0)), 1);
    // A single driver on a route is enough to make this false.
    EXPECT_FALSE(m.dm().CheckIfAllDriversAreAvailable());
}

TEST(DriversScreen, TheRoutePanelHiresADriverAndThenSendsThem) {
    Menu m("", [] { eng::PlayerPrefs::SetInt(keys::totalCash, 2000); });
    ASSERT_TRUE(m.ui.Tap("Route 0"));
    ASSERT_TRUE(m.dm().availableDriversPanel.Get()->activeSelf());
    eng::Transform* holder = m.dm().availableDriverHolder.Get();
    // The panel lists the whole roster, hired or not, so child 1 is driver 1.
    ASSERT_EQ(holder->childCount(), static_cast<int>(m.dm().roster->allDrivers.size()));
    auto* priya = holder->GetChild(1)->gameObject()->GetComponent<Driver>();
    // One button serves both steps: it reads HIRE until the driver is hired and SEND afterwards,
    // and the same click handler follows that state.
    EXPECT_EQ(priya->hireButtonLabel.Get()->text, "HIRE");
    priya->hireButton.Get()->onClick.Invoke();
    m.h.Step(2);
    ASSERT_TRUE(m.ui.Tap("Hire Yes Button")) << "the question lies over the route panel";
    EXPECT_EQ(CashManager::Balance(), 2000 - priya->driversScriptableObj->hireCost);
    EXPECT_EQ(priya->hireButtonLabel.Get()->text, "SEND");
    priya->hireButton.Get()->onClick.Invoke();
    EXPECT_TRUE(m.route(0).IsRunning);
    // The key is indexed by route and its value is the driver's id, so route 0 now holds 1.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::AssignedDriverLevel(0)), 1);
    EXPECT_FALSE(m.dm().availableDriversPanel.Get()->activeSelf());
}

}  // namespace
