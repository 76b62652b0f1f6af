#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class DataNode;
}

/// The moving life of the city as city.json describes it: closed lane loops traffic drives round
/// on the right-hand lanes, sidewalk loops people walk, and the zones where both vanish while the
/// bus is inside. Points are metres on the ground (x, z).
struct CityTraffic {
    struct Loop {
        std::string id;
        std::string kind;  // "city" or "village" for lanes; empty for sidewalks
        int layer = 1;     // which of the two waypoint layers its points are on (1 or 2)
        std::vector<eng::Vec2> points;
    };
    struct Zone {
        std::string id;
        eng::Vec2 center, size;
    };

    std::vector<Loop> laneLoops, sidewalkLoops;
    std::vector<Zone> freeZones;
    /// Career levels (0-based) played without traffic and pedestrians.
    std::vector<int> careerLevelsWithoutTraffic;

    bool TrafficInCareerLevel(int level) const;
    /// Index of the sidewalk loop whose first point is nearest `p`, nearest first, `count` of them.
    std::vector<int> NearestSidewalkLoops(eng::Vec2 p, int count) const;
};

/// Reads the "traffic" section of a city map. Checks that every loop closes on at least three
/// points no two of which coincide (a car steering at its own position has no direction), that
/// each lane loop is on layer 1 or 2, that zones have a size and that level numbers exist.
/// `half` is half the map's size; every point must lie inside it.
CityTraffic ReadCityTraffic(const eng::DataNode& section, eng::Vec2 half);
