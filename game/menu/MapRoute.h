#pragma once
#include <vector>

#include "engine/core/Math.h"

struct CityMap;
struct RouteDesign;

/// The way a level's bus goes, as the route map draws it: from the spawn point along the city's
/// roads through every pick-up stop to the drop-off stop, as a polyline of map points (x, z in
/// metres). Between two stops it takes the shortest way over the road graph.
std::vector<eng::Vec2> RoadRoute(const CityMap& map, const RouteDesign& route);

/// Points every `spacing` metres along a polyline (the first point included), for a dotted line.
std::vector<eng::Vec2> DotsAlong(const std::vector<eng::Vec2>& line, float spacing);
