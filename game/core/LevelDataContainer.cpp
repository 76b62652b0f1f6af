/*
 * Loads the career levels from a data file while the container is constructed and hands out the
 * selected record. Loading checks each level's setting against its start place, then the number of
 * levels.
 */
#include "game/core/LevelDataContainer.h"

#include "engine/data/DataFile.h"

namespace {

std::vector<std::string> EnvironmentNames() {
    return {kEnvironmentNames.begin(), kEnvironmentNames.end()};
}

std::vector<Levels> LoadCatalogue(const std::string& path) {
    const eng::DataNode root = eng::DataNode::Load(path);
    const eng::DataNode list = root["allLevels"];
    std::vector<Levels> out;
    for (const eng::DataNode& entry : list.Elements()) {
        Levels level;
        // OneOf gives the position in the name list, which is cast straight to the enum, so both
        // must keep the same order: "Night_City" is at position 2, the value of Night_City.
        level.environmentType =
            static_cast<EnvironmentType>(entry["environmentType"].OneOf(EnvironmentNames()));
        level.rainyWeather = entry["rainyWeather"].Bool();
        level.startingInVillage = entry["startingInVillage"].Bool();
        // Starting in the village needs a scene that has one.
        if (level.startingInVillage && !HasVillage(level.environmentType))
            entry["startingInVillage"].Fail("false for a level whose scene has no village");
        out.push_back(level);
    }
    // The count must match exactly; extra levels are refused as well as missing ones.
    if (out.size() != kCareerLevelCount)
        list.Fail(std::to_string(kCareerLevelCount) + " levels, found " +
                  std::to_string(out.size()));
    return out;
}

}  // namespace

LevelDataContainer::LevelDataContainer() : LevelDataContainer(eng::AssetPath("data/levels.json")) {}

LevelDataContainer::LevelDataContainer(const std::string& path) : allLevels(LoadCatalogue(path)) {}

// Changes the loaded records in memory only. The new setting has a village, so levels that start
// in one stay valid.
void LevelDataContainer::SetLevels() {
    for (Levels& l : allLevels) l.environmentType = EnvironmentType::Day_City_Village;
}

// The fallback is static so that the returned reference stays valid after the call; it holds the
// default values of Levels.
const Levels& LevelDataContainer::SelectedRecord() const {
    static const Levels fallback;
    if (selectedLevel < 0 || selectedLevel >= static_cast<int>(allLevels.size())) return fallback;
    return allLevels[static_cast<size_t>(selectedLevel)];
}
