/*
 * Checks the bus and driver catalogues that the game loads by default, then a bus file with edited
 * values and one with an incomplete record. The default constructors supply the shipped data,
 * while a path passed to BusSelection makes it read a file from the temporary folder. Lookups with
 * an index outside the list must fall back to the first entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/data/DataFile.h"
#include "game/core/BusSelection.h"
#include "tests/support/TempDir.h"

namespace {

TEST(BusCatalogue, OffersDistinctBusesWithAFreeStarter) {
    BusSelection catalogue;
    // Fatal, because buses[0] is read straight afterwards.
    ASSERT_GE(catalogue.buses.size(), 5u);
    EXPECT_EQ(catalogue.selectedBus, 0);
    EXPECT_EQ(catalogue.buses[0].busPrice, 0);
    std::set<std::string> names;
    int sixWheelers = 0;
    for (size_t i = 0; i < catalogue.buses.size(); ++i) {
        const BusData& b = catalogue.buses[i];
        names.insert(b.name);
        sixWheelers += b.body.wheels == 6;
        EXPECT_GE(b.body.seats, 4) << b.name;
        // The collision box must hold the body it stands for.
        EXPECT_NEAR(b.boxSize.z, b.body.length, 0.5f) << b.name;
        if (i > 0) {
            // Strictly rising prices from a first bus at 0 mean that no later bus is free and no
            // two cost the same.
            EXPECT_GT(b.busPrice, catalogue.buses[i - 1].busPrice) << "garage order is price order";
        }
    }
    EXPECT_EQ(names.size(), catalogue.buses.size());
    EXPECT_GE(sixWheelers, 1);
    EXPECT_TRUE(std::any_of(catalogue.buses.begin(), catalogue.buses.end(),
                            [](const BusData& b) { return b.body.seats >= 8; }));
    catalogue.selectedBus = 42;
    // Compares addresses, so the fallback for index 42 has to be the stored first record and not
    // an equal copy.
    EXPECT_EQ(&catalogue.Selected(), &catalogue.buses[0]);
}

TEST(BusCatalogue, DriverScaleAndGarageScaleAreDifferentFields) {
    test::TempDir dir;
    std::ifstream in(eng::AssetPath("data/buses.json"));
    nlohmann::json doc = nlohmann::json::parse(in);
    // The two keys differ only in the case of one letter. Giving them different values, 0.5 and
    // 1.1, exposes a loader that fills both fields from the same key; the rest of the shipped file
    // stays as it was, so it still loads.
    doc["buses"][0]["scaleAdjustment"] = {0.5, 0.5, 0.5};
    doc["buses"][0]["scaleAdjustMent"] = {1.1, 1.1, 1.1};
    const std::string path = dir.File("buses.json");
    std::ofstream(path) << doc.dump();
    BusSelection edited(path);
    EXPECT_EQ(edited.buses[0].scaleAdjustment, eng::Vec3(0.5f));
    EXPECT_EQ(edited.buses[0].scaleAdjustMent, eng::Vec3(1.1f));
}

TEST(DriverCatalogue, HasAtLeastFiveDriversAndFallsBackToDriverZero) {
    DriverSelection drivers;
    ASSERT_GE(drivers.drivers.size(), 5u);
    EXPECT_EQ(&drivers.ById(-1), &drivers.drivers[0]);
    EXPECT_EQ(&drivers.ById(3), &drivers.drivers[3]);
}

TEST(BusCatalogue, BadRecordsAreNamed) {
    test::TempDir dir;
    const std::string path = dir.File("buses.json");
    // The name and price are present, so the absent body is what the message has to name.
    std::ofstream(path) << R"({"selectedBus": 0, "buses": [{"name": "X", "busPrice": 10}]})";
    try {
        BusSelection bad(path);
        ADD_FAILURE() << "accepted";
    } catch (const eng::DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "buses.json: buses[0].body: expected a value (the member is missing)");
    }
}

}  // namespace
