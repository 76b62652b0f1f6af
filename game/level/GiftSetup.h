#pragma once
#include <vector>

#include "engine/core/Math.h"

struct AllLevels;
struct GameplayContext;

/// Where a level's gifts lie: `count` points spread evenly along the roads the route drives
/// (from its terminal, else its spawn point, through its stops to the drop-off), on the
/// navigation mesh's path, keeping clear of the first and last metres of each leg so no gift
/// sits in a stop's bay. Straight lines stand in for legs the mesh cannot path.
std::vector<eng::Vec3> GiftPlaces(const AllLevels& level, int count);

/// The roads the route drives in order, as one line of points (see GiftPlaces).
std::vector<eng::Vec3> RouteDrivingLine(const AllLevels& level);

/// Level 0's gifts: spinning gift boxes along its route under the level's object, the counter
/// on the HUD (shown by the route controller), the coin burst and the coin sound. Needs the
/// route (BuildRoute) and the HUD.
void BuildGifts(GameplayContext& context);
