#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

/// A closed loop of waypoint objects a self-driving `AiCarEngine` follows, in driving order.
class Route : public eng::Behaviour {
public:
    /// The points in order; the route object's own transform may be among them and is skipped.
    std::vector<eng::Transform*> pathTransforms;
    bool drawGizmo = true;
    eng::Vec3 offset{0, 0.01f, 0};
    eng::Vec4 lineColor{0.35f, 0, 1, 1};
    eng::Vec4 sphereColor{0, 0, 1, 1};
    float sphereRadius = 0.56f;
    float lineWidth = 3;

    /// `pathTransforms` without `path` (the route object), keeping order.
    std::vector<eng::Transform*> Nodes(const eng::Transform* path) const;
};
