#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

namespace eng::roads {

/// Look of a road strip. Distances in metres.
struct RoadStyle {
    float width = 9.0f;
    int lanes = 2;
    Vec4 asphalt{0.24f, 0.25f, 0.27f, 1};
    Vec4 marking{0.93f, 0.93f, 0.88f, 1};
    /// Dashed lane lines; the middle line of a two-way road is solid yellow when set.
    bool solidCentre = false;
    Vec4 centreColor{0.95f, 0.78f, 0.2f, 1};
    float dash = 3.0f;
    float gap = 4.0f;
    float lineWidth = 0.15f;
    bool edgeLines = true;
};

/// Adds a flat road along `centreline` (points on the ground, in order) with lane and edge
/// markings laid slightly above it. Paint goes through the builder's colour.
void AddStrip(MeshBuilder& builder, const std::vector<Vec3>& centreline, const RoadStyle& style);
/// Zebra crossing across a road: centred at `centre`, stripes parallel to `along` (the road's
/// direction), spanning `roadWidth`, `depth` long.
void AddCrossing(MeshBuilder& builder, Vec3 centre, Vec3 along, float roadWidth, float depth,
                 Vec4 color = Vec4(0.93f, 0.93f, 0.88f, 1));

}  // namespace eng::roads
