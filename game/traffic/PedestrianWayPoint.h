#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

/// A closed walking loop on a sidewalk: its points in walking order (the loop object's own
/// transform may be among them and is skipped by the walkers).
class PedestrianWayPoint : public eng::Behaviour {
public:
    std::vector<eng::Transform*> pathTransforms;
    bool drawGizmo = true;
    eng::Vec3 offset{0, 0.01f, 0};
    eng::Vec4 lineColor{1, 0, 0, 1};
    eng::Vec4 sphereColor{0, 0, 0, 1};
    float sphereRadius = 0.56f;
    float lineWidth = 3;
};
