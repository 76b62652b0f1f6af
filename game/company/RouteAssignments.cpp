/*
 * Reads which driver a route was last given from the preferences, and settles that driver when the
 * route pays out.
 */
#include "game/company/RouteAssignments.h"

#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "game/company/DriversRoster.h"
#include "game/core/PrefKeys.h"

int AssignedDriver(int level) {
    const std::string key = keys::AssignedDriverLevel(level);
    if (!eng::PlayerPrefs::HasKey(key)) return -1;
    return eng::PlayerPrefs::GetInt(key, -1);
}

int GetAssignedDriverForLevel(DriversRoster& roster, int level) {
    // No key gives 0, so the route credits nothing; a stored number the roster does not find gives
    // 1.
    if (!eng::PlayerPrefs::HasKey(keys::AssignedDriverLevel(level))) return 0;
    const int driver = AssignedDriver(level);
    DriversScriptableObj* entry = roster.ById(driver);
    const int multiplier = entry ? entry->ProfitMultiplier() : 1;
    eng::log::Info("Driver ID Assigned to the level {} = {} With profit multiplier = {}", level,
                   driver, multiplier);
    // Only the status changes, since AssignedDriver still reads the key.
    if (entry) entry->status = DriversScriptableObj::Status::Available;
    return multiplier;
}
