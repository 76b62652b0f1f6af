/*
 * Checks the level table held by LevelDataContainer: the shipped set, the switches that change it,
 * and the error text for files it must refuse. Built without arguments the container holds the
 * shipped levels; built with a path it reads a file that the test has put in a temporary folder. A
 * bad file has to throw eng::DataError out of the constructor, so a caller never gets a half-read
 * catalogue. The messages are compared word for word, so rewording one means changing its case
 * here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/data/DataFile.h"
#include "game/core/LevelDataContainer.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LevelCatalogue, ShipsTwentyLevelsMixingEveryEnvironmentRainAndVillageStarts) {
    LevelDataContainer catalogue;
    ASSERT_EQ(catalogue.allLevels.size(), 20u);
    EXPECT_EQ(catalogue.LastLevelIndex(), 19);
    std::set<EnvironmentType> environments;
    int rainy = 0, village = 0;
    for (const Levels& l : catalogue.allLevels) {
        environments.insert(l.environmentType);
        // A bool adds 0 or 1, so the two sums count levels.
        rainy += l.rainyWeather;
        village += l.startingInVillage;
    }
    // The set drops duplicates, so 4 means that each environment type occurs in at least one
    // level.
    EXPECT_EQ(environments.size(), 4u);
    EXPECT_GE(rainy, 3);
    EXPECT_GE(village, 3);
    EXPECT_EQ(catalogue.gameMode, GameMode::Career);
    EXPECT_EQ(catalogue.selectedLevel, 0);
    EXPECT_FALSE(catalogue.FakeLevel);
}

TEST(LevelCatalogue, ModeOperationsAndTheAuthoringAid) {
    LevelDataContainer catalogue;
    catalogue.ChangeToFreeMode();
    EXPECT_EQ(catalogue.gameMode, GameMode::FreeRide);
    catalogue.ChangeToCareerMode();
    EXPECT_EQ(catalogue.gameMode, GameMode::Career);
    catalogue.SetLevels();
    for (const Levels& l : catalogue.allLevels)
        EXPECT_EQ(l.environmentType, EnvironmentType::Day_City_Village);
    // Index 99 is past the last one, 19. SetLevels has just made every record Day_City_Village, so
    // the Day_City answer cannot come from the table: an index out of range gets a default record,
    // not the nearest level.
    catalogue.selectedLevel = 99;
    EXPECT_EQ(catalogue.SelectedRecord().environmentType, EnvironmentType::Day_City);
}

TEST(LevelCatalogue, BadFilesNameTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{", "levels.json: line 1, column 2: not valid JSON"},
        {"{\n  \"allLevels\": [\n    {\"environmentType\": \"Day_City\",, }\n  ]\n}",
         "levels.json: line 3, column 36: not valid JSON"},
        {R"({"allLevels": 5555555555555555555555555555555555e0000000000000000017885963945401676230})",
         "levels.json: a number is out of range: not valid JSON"},
        {"{}", "levels.json: allLevels: expected a value (the member is missing)"},
        {R"({"allLevels": []})", "levels.json: allLevels: expected 20 levels, found 0"},
        {R"({"allLevels": [{"environmentType": "Day_City", "rainyWeather": false, "startingInVillage": false}]})",
         "levels.json: allLevels: expected 20 levels, found 1"},
        {R"({"allLevels": [{"environmentType": "Day_Town", "rainyWeather": false, "startingInVillage": false}]})",
         "levels.json: allLevels[0].environmentType: expected one of \"Day_City\", "
         "\"Day_City_Village\", "
         "\"Night_City\", \"Night_City_Village\""},
        {R"({"allLevels": [{"environmentType": "Night_City", "rainyWeather": "yes", "startingInVillage": false}]})",
         "levels.json: allLevels[0].rainyWeather: expected true or false, found string"},
        {R"({"allLevels": [{"environmentType": "Day_City", "rainyWeather": false, "startingInVillage": true}]})",
         "levels.json: allLevels[0].startingInVillage: expected false for a level whose scene has "
         "no village"},
    };
    test::TempDir dir;
    const std::string path = dir.File("levels.json");
    for (const Case& c : cases) {
        // The unnamed stream replaces the previous case's text and closes at the end of this
        // statement, so the text is on disk before the container reads it.
        std::ofstream(path) << c.json;
        try {
            LevelDataContainer bad(path);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const eng::DataError& e) {
            // The message carries the bare file name and not the temporary folder, which lets the
            // expected text be a constant.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        LevelDataContainer missing(dir.File("absent.json"));
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const eng::DataError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("absent.json: cannot open")) << e.what();
    }
    // A folder exists and on Linux can even be opened for reading, so the check for an absent file
    // does not cover it.
    std::filesystem::create_directory(dir.File("folder.json"));
    try {
        LevelDataContainer folder(dir.File("folder.json"));
        ADD_FAILURE() << "a folder was accepted";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("a folder, not a file"), std::string::npos)
            << e.what();
    }
}

}  // namespace
