#pragma once
#include <vector>

#include "game/city/CityMap.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

/// Where a fuel station meets its road, in the station's own space (x away from the road, z
/// along it in the road's direction, the station's place at the origin).
struct FuelStationLayout {
    /// The road's centre line, and the kerb on the station's side (x).
    float roadCentre = -16, kerb = -11;
    /// The kerb lane the bus pulls into to refuel (x), and where along it (z): upstream of the
    /// forecourt, so a bus stop in the middle of the block never stands in the station.
    float lane = -12.6f, pullIn = -22;
    /// Half the length of the pull-in along the lane.
    float halfPullIn = 9;
};

/// The layout of a station beside the nearest road of the map.
FuelStationLayout LayOutFuelStation(const CityMap& map, const CityMap::Place& station);

/// The city's fuel stations, one object each under "Fuel Stations": a forecourt with a canopy
/// over two pump islands, a driveway across the pavement, a pull-in painted on the kerb lane,
/// a price sign, and the refill trigger over the pull-in and driveway. Each station holds a
/// child "Fuel Point" in the middle of its pull-in, where a bus stands to refuel. Returns the
/// stations' roots in map order.
std::vector<eng::GameObject*> BuildFuelStations(eng::Scene& scene, const CityMap& map);
