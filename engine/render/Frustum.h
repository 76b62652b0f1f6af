#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

/// The six planes of a view volume, from a GL view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes{};
    /// |normal| of each plane, for the box test.
    std::array<Vec3, 6> absNormals{};
    static Frustum FromMatrix(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane (boxes near a corner may pass).
    bool Intersects(const Bounds& box) const;
    /// True when the box lies wholly inside every plane.
    bool Contains(const Bounds& box) const;
};

}  // namespace eng
