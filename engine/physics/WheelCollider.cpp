#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void WheelCollider::EngineEnable() {
    PhysicsWorld::Of(Engine::Current()).Add(*this);
}

void WheelCollider::EngineDisable() {
    if (auto* w = PhysicsWorld::Current()) w->Remove(*this);
    grounded_ = false;
    rpm_ = 0;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return body_;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform* t = transform();
    // Up and down along the body, so a wheel on a tilted bus hangs along the bus's own axis.
    const Quat bodyRot = body_ ? body_->transform()->rotation() : t->rotation();
    const float travel = index_ >= 0 ? suspensionLength_ : suspensionDistance;
    position = t->position() - bodyRot * Vec3(0, travel, 0);
    rotation = bodyRot * math::AngleAxis(steerAngle, Vec3(0, 1, 0)) *
               math::AngleAxis(rollDegrees_, Vec3(1, 0, 0));
}

}  // namespace eng
