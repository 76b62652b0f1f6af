/*
 * Shared movement for loop followers: StepTowardPoint moves a transform, then has FaceYawToward
 * turn it.
 */
#include "game/traffic/LoopStep.h"

#include <cmath>

#include "engine/core/Transform.h"

void FaceYawToward(eng::Transform& t, eng::Vec3 point) {
    eng::Vec3 d = point - t.position();
    d.y = 0;
    if (glm::length(d) < 1e-3f) return;
    t.SetRotation(eng::math::Euler(0, std::atan2(d.x, d.z) * eng::math::kRad2Deg, 0));
}

bool StepTowardPoint(eng::Transform& t, eng::Vec3 point, eng::Vec3 offset, float stepLength,
                     float arriveSquared) {
    const eng::Vec3 target = point + offset;
    eng::Vec3 pos = t.position();
    const eng::Vec3 to = target - pos;
    const float dist = glm::length(to);
    // With 0.05 m left and a 0.2 m step it lands exactly on the target; the second test keeps
    // near-zero distances out of the division.
    pos = dist <= stepLength || dist < 1e-6f ? target : pos + to / dist * stepLength;
    t.SetPosition(pos);
    FaceYawToward(t, point);
    const eng::Vec3 left = target - pos;
    return glm::dot(left, left) < arriveSquared;
}
