#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

/// A ribbon through a list of points (a route line), kept in the order given. It either turns
/// about its own length to face the camera or lies flat (facing up, like paint on a road).
/// Width and colour blend from start to end.
class LineRenderer : public MeshRenderer {
public:
    LineRenderer();

    /// Replaces every point; an empty list draws nothing.
    void SetPositions(const std::vector<Vec3>& points);
    /// Points in the order they were set.
    const std::vector<Vec3>& positions() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Grows or shrinks the list (new points at the origin).
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored with a log line.
    void SetPosition(int index, Vec3 point);
    Vec3 GetPosition(int index) const;

    enum class Alignment { View, Flat };
    Alignment alignment = Alignment::View;
    /// Points are in world space (default) or in the object's local space.
    bool useWorldSpace = true;
    /// Metres.
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Vec4 startColor{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 1};
    /// Texture repeats once per this many metres along the line.
    float textureLength = 4.0f;

    void PrepareFrame(float dt) override;

private:
    void Rebuild();
    std::vector<Vec3> points_;
    bool dirty_ = true;
    uint32_t builtVersion_ = 0;
};

}  // namespace eng
