#pragma once
#include <cmath>

#include "engine/nav/NavMesh.h"

namespace navtest {

/// A square grid of straight flat roads: `blocks` x `blocks` city blocks of `spacing` metres,
/// roads `width` metres wide centred on x = i * spacing and z = i * spacing.
struct RoadGrid {
    int blocks = 10;
    float spacing = 50;
    float width = 8;

    float extent() const { return float(blocks) * spacing; }

    eng::NavMeshGeometry Geometry() const {
        eng::NavMeshGeometry g;
        const float h = width / 2;
        for (int i = 0; i <= blocks; ++i) {
            const float c = float(i) * spacing;
            g.AddQuad({-h, 0, c - h}, {extent() + h, 0, c + h}, 0);
            g.AddQuad({c - h, 0, -h}, {c + h, 0, extent() + h}, 0);
        }
        return g;
    }

    /// True when `p` lies on a road surface (with `slack` metres of give at the kerbs).
    bool OnRoad(eng::Vec3 p, float slack = 0.05f) const {
        const float h = width / 2 + slack;
        if (p.x < -h || p.z < -h || p.x > extent() + h || p.z > extent() + h) return false;
        if (std::fabs(p.y) > 0.05f) return false;  // on the surface, not floating over it
        const auto nearLine = [&](float v) {
            const float k = std::round(v / spacing);
            return k >= 0 && k <= float(blocks) && std::fabs(v - k * spacing) <= h;
        };
        return nearLine(p.x) || nearLine(p.z);
    }
};

}  // namespace navtest
