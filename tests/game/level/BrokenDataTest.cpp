// Every data file the game ships, broken one field at a time and run through the loader the game
// uses: each break must come back as an eng::DataError naming the file and the field, never as a
// crash, an abort or a silently accepted value.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/AssetPath.h"
#include "engine/data/DataFile.h"
#include "game/city/CityMap.h"
#include "game/core/BusSelection.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/RouteData.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

struct Break {
    const char* file;      // the shipped file under assets/data
    const char* pointer;   // the JSON pointer of the field to break
    json value;            // what it becomes (null with `remove` drops the member)
    const char* expected;  // a part of the message: the field's path
    bool remove = false;
};

json Shipped(const std::string& file) {
    std::ifstream in(eng::AssetPath("data/" + file));
    return json::parse(in);
}

// Runs the loader of `file` on the file at `path` (routes are checked against the shipped city).
void LoadWith(const std::string& file, const std::string& path) {
    if (file == "levels.json") LevelDataContainer{path};
    if (file == "buses.json") BusSelection{path};
    if (file == "drivers.json") DriverSelection{path};
    if (file == "city.json") CityMap::Load(path);
    if (file == "routes.json") LoadRoutes(path, CityMap::First());
}

TEST(BrokenData, EachBrokenFieldIsAClearErrorNamingFileAndField) {
    const double huge = 1e39;  // finite as a double, infinite as a float
    const Break breaks[] = {
        // Numbers that overflow a float, in fields with and without their own range.
        {"buses.json", "/buses/0/boxSize/0", huge, "buses[0].boxSize[0]"},
        {"buses.json", "/buses/0/positionOffSet/1", huge, "buses[0].positionOffSet[1]"},
        {"buses.json", "/buses/0/body/color/0", 3.0, "buses[0].body.color"},
        {"buses.json", "/buses/0/body/decks", 7, "buses[0].body.decks"},
        {"buses.json", "/buses/0/tuning/mass", huge, "buses[0].tuning.mass"},
        {"drivers.json", "/drivers/0/model/skin/0", huge, "drivers[0].model.skin"},
        {"city.json", "/size/0", 1e9, "size"},
        {"city.json", "/size/1", 10.0, "size"},
        {"city.json", "/nodes/0/x", huge, "nodes[0].x"},
        {"city.json", "/buildings/0/rotation", huge, "buildings[0].rotation"},
        {"city.json", "/buildings/0/center/0", 1e5, "buildings[0].center"},
        {"city.json", "/trees/0/1", huge, "trees[0][1]"},
        {"city.json", "/stops/0/position/2", 1e7, "stops[0].position"},
        {"city.json", "/freeRideStart/position/0", huge, "freeRideStart.position[0]"},
        {"routes.json", "/routes/0/spawnPoint/position/0", huge,
         "routes[0].spawnPoint.position[0]"},
        {"routes.json", "/routes/3/spawnPoint/position/2", 9e5, "routes[3].spawnPoint.position"},
        {"routes.json", "/routes/0/estimatedMinutes", huge, "routes[0].estimatedMinutes"},
        // References and counts that must agree.
        {"routes.json", "/routes/2/dropOffStop", "stop_that_is_not_there", "routes[2].dropOffStop"},
        {"routes.json", "/routes/19", nullptr, "routes: expected 20 routes", true},
        {"levels.json", "/allLevels/19", nullptr, "allLevels: expected 20 levels", true},
        {"levels.json", "/allLevels/-", Shipped("levels.json")["allLevels"][0],
         "allLevels: expected 20 levels, found 21"},
        {"buses.json", "/selectedBus", 99, "selectedBus"},
    };
    test::TempDir dir;
    for (const Break& b : breaks) {
        SCOPED_TRACE(std::string(b.file) + " " + b.pointer);
        json data = Shipped(b.file);
        const json::json_pointer at(b.pointer);
        if (b.remove)
            data.at(at.parent_pointer()).erase(data.at(at.parent_pointer()).size() - 1);
        else
            data[at] = b.value;
        const std::string path = dir.File(b.file);
        std::ofstream(path) << data.dump();
        try {
            LoadWith(b.file, path);
            ADD_FAILURE() << "accepted";
        } catch (const eng::DataError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(std::string(b.file) + ": ")) << message;
            EXPECT_NE(message.find(b.expected), std::string::npos) << message;
        }
    }
}

TEST(BrokenData, TheShippedFilesLoadAndSyntaxErrorsNameLineAndColumn) {
    test::TempDir dir;
    for (const char* file :
         {"levels.json", "buses.json", "drivers.json", "city.json", "routes.json"}) {
        SCOPED_TRACE(file);
        EXPECT_NO_THROW(LoadWith(file, eng::AssetPath(std::string("data/") + file)));
        // The shipped file cut short after its second line: the error is at the end of line 3.
        const std::string text = Shipped(file).dump(2);
        size_t cut = 0;
        for (int line = 0; line < 3; ++line) cut = text.find('\n', cut) + 1;
        std::ofstream(dir.File(file)) << text.substr(0, cut);
        try {
            LoadWith(file, dir.File(file));
            ADD_FAILURE() << "accepted a cut file";
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(": line 4, column 1: not valid JSON"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
