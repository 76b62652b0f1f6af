#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/city/CityMap.h"

/// Flat triangles of every road surface (segments plus junction pads), shared by the road
/// renderer, the road colliders and the navigation mesh so that all three agree.
struct RoadGeometry {
    std::vector<eng::Vec3> vertices;
    std::vector<unsigned> indices;

    /// `height` is the road surface above the ground plane.
    static RoadGeometry Build(const CityMap& map, float height = 0.02f);
    size_t TriangleCount() const { return indices.size() / 3; }
};

/// Unit direction along a road from its `from` node to its `to` node, on the ground plane.
eng::Vec2 RoadDirection(const CityMap& map, const CityMap::Road& road);
/// Distance from a point to the centre line of a road.
float DistanceToRoad(const CityMap& map, const CityMap::Road& road, eng::Vec2 p);
/// The part of a bridge road over the water (plus `margin` at each end), so railings stop short of
/// the junctions at its ends. For a road that does not cross the river, its whole length.
void BridgeSpan(const CityMap& map, const CityMap::Road& road, float margin, eng::Vec2& from,
                eng::Vec2& to);
/// True when the point lies on some road surface (including junction pads).
bool OnAnyRoad(const CityMap& map, eng::Vec2 p, float margin = 0);
