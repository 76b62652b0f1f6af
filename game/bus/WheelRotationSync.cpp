/*
 * Turns a visual wheel to its collider's world rotation; the position is read but not applied.
 */
#include "game/bus/WheelRotationSync.h"

#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

void WheelRotationSync::Update() {
    eng::WheelCollider* wc = wheelCollider.Get();
    if (!wc) return;
    eng::Vec3 position;
    eng::Quat rotation;
    wc->GetWorldPose(position, rotation);
    transform()->SetRotation(rotation);
}
