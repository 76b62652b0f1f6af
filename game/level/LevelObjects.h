#pragma once
#include <vector>

#include "game/city/CityMap.h"
#include "game/level/RouteData.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class LevelsManager;

/// Builds every career level's route objects under `levelsRoot` ("Level 0" ... "Level 19", each
/// inactive until the route controller shows the played one): for each pick-up stop its parent
/// object with the child "WayPoints", the stop's trigger over the bay painted on its lane
/// ("Bay", long enough for the longest bus) with its parking marker where the front door stops,
/// the shelter beside that door, the group of waiting passengers queueing back from the door
/// and "RandomDepartureWayPoints<k>"; the drop-off stop with "BusStop2_WayPoints" and
/// "RandomWayPoints_BusStop2"; and the spawn point. Fills `route.allLevels` to match.
void BuildLevelObjects(eng::Scene& scene, eng::GameObject* levelsRoot, const CityMap& map,
                       const std::vector<RouteDesign>& routes, LevelsManager& route,
                       float doorAhead);
