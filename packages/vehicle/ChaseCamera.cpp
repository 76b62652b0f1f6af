/*
 * Smooths yaw and height toward the target after the frame's updates, then Place turns them into a
 * resting spot and ClearReach shortens the line to it when something blocks. Snap skips the
 * smoothing and resets the reach, so its placement starts at the clear distance.
 */
#include "packages/vehicle/ChaseCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace pkg::vehicle {

void ChaseCamera::OnEnable() {
    Snap();
}

void ChaseCamera::Snap() {
    eng::Transform* t = target.Get();
    if (!t) return;
    yaw_ = t->eulerAngles().y;
    height_ = t->position().y + height;
    reach_ = -1;
    Place(0);
}

void ChaseCamera::LateUpdate() {
    eng::Transform* t = target.Get();
    if (!t) return;
    const float dt = eng::Time::deltaTime();
    // Capping the factor at 1 makes a long frame land on the target's yaw instead of swinging past
    // it.
    yaw_ = eng::math::LerpAngle(yaw_, t->eulerAngles().y,
                                std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    height_ = eng::math::Lerp(height_, t->position().y + height,
                              std::clamp(heightDamping * dt, 0.0f, 1.0f));
    Place(dt);
}

float ChaseCamera::ClearReach(eng::Vec3 pivot, eng::Vec3 dir, float full) const {
    // The target's own colliders sit round the pivot: its layer never blocks.
    const eng::LayerMask mask = obstacleMask & ~eng::LayerBit(target->gameObject()->layer());
    eng::RaycastHit hit;
    const eng::Quat facing = eng::math::LookRotation(dir, eng::Vec3(0, 1, 0));
    // The cast runs past the resting spot by the margin, so a wall just behind it also pulls the
    // camera in.
    if (!eng::Physics::BoxCast(pivot, eng::Vec3(cameraRadius), dir, hit, facing,
                               full + obstacleMargin, mask, eng::QueryTriggers::Ignore))
        return full;
    // With the default margin and minimum and full at 10, a hit at 5 gives 4.8 and one at 1 gives
    // 1.5. Capping the minimum at full keeps the clamp's bounds in order.
    return std::clamp(hit.distance - obstacleMargin, std::min(minDistance, full), full);
}

void ChaseCamera::Place(float dt) {
    const eng::Transform* t = target.Get();
    const eng::Vec3 pivot = t->position() + eng::Vec3(0, lookAtHeight, 0);
    const eng::Vec3 back = eng::math::Euler(0, yaw_ + orbitYaw, 0) * eng::Vec3(0, 0, -distance);
    eng::Vec3 rest = t->position() + back;
    rest.y = height_;
    const eng::Vec3 offset = rest - pivot;
    const float full = glm::length(offset);
    // An offset this short gives no usable direction to divide out or cast along.
    if (full < 1e-4f) {
        transform()->SetPosition(rest);
        return;
    }
    const eng::Vec3 dir = offset / full;
    const float clear = ClearReach(pivot, dir, full);
    // In at once, so the camera is never inside a wall; out gently, so it does not jump back.
    reach_ = reach_ < 0 || clear < reach_ ? clear : std::min(clear, reach_ + returnSpeed * dt);
    transform()->SetPosition(pivot + dir * reach_);
    transform()->LookAt(pivot);
}

}  // namespace pkg::vehicle
