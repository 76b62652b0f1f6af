#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/city/CityMap.h"

/// One career level's route as designed in assets/data/routes.json (made by tools/make-routes):
/// where the bus starts, its pick-up stops in order and its drop-off stop, all stops of the city
/// map. The gameplay scene builder turns these into the route table's objects.
struct RouteDesign {
    int level = 0;
    CityMap::Place spawnPoint;
    std::vector<std::string> pickUpStops;
    std::string dropOffStop;
    int passengersPerGroup = 4;
    bool IsTerminalPresent = false;
    bool SkipFirstStop = false;
    bool SkipLastStop = false;
    /// Terminals the route is designed around; used once the scene has terminals.
    std::optional<std::string> plannedPickupTerminal, plannedDepartureTerminal;
    float estimatedMinutes = 0;
};

/// Reads and checks the routes against the map: one per level in order, every stop known, no stop
/// twice in a route. Throws eng::DataError naming the field.
std::vector<RouteDesign> LoadRoutes(const std::string& path, const CityMap& map);
/// The shipped routes on the first city, read once per process.
const std::vector<RouteDesign>& CareerRoutes();
