#pragma once
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

/// Turns `t` about the vertical to face `point`. A point (nearly) where it stands gives no
/// direction, and the heading is kept.
void FaceYawToward(eng::Transform& t, eng::Vec3 point);

/// One timed step of something moving round a loop of points (a walker on its sidewalk, a car
/// sliding while out of view): moves `t` up to `stepLength` metres toward `point + offset`,
/// never past it, and turns it to face `point`. True once it is within `arriveSquared` (m²) of
/// that spot: the caller goes on to the next point of its loop.
bool StepTowardPoint(eng::Transform& t, eng::Vec3 point, eng::Vec3 offset, float stepLength,
                     float arriveSquared);
