#include "packages/vehicle/ChaseCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace pkg::vehicle {

void ChaseCamera::OnEnable() {
    Snap();
}

void ChaseCamera::Snap() {
    eng::Transform* t = target.Get();
    if (!t) return;
    yaw_ = t->eulerAngles().y;
    height_ = t->position().y + height;
    Place();
}

void ChaseCamera::LateUpdate() {
    eng::Transform* t = target.Get();
    if (!t) return;
    const float dt = eng::Time::deltaTime();
    yaw_ = eng::math::LerpAngle(yaw_, t->eulerAngles().y,
                                std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    height_ = eng::math::Lerp(height_, t->position().y + height,
                              std::clamp(heightDamping * dt, 0.0f, 1.0f));
    Place();
}

void ChaseCamera::Place() {
    const eng::Transform* t = target.Get();
    const eng::Vec3 back = eng::math::Euler(0, yaw_, 0) * eng::Vec3(0, 0, -distance);
    eng::Vec3 p = t->position() + back;
    p.y = height_;
    transform()->SetPosition(p);
    transform()->LookAt(t->position() + eng::Vec3(0, lookAtHeight, 0));
}

}  // namespace pkg::vehicle
