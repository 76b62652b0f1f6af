#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pkg::vehicle {

/// Third-person follow of a vehicle: keeps `distance` behind and `height` above the target,
/// swinging round after it with `rotationDamping` and rising with `heightDamping` (both per
/// second; larger follows tighter). It moves only its own transform, so any object that holds a
/// camera can carry it. Re-enabling it snaps it straight behind the target.
class ChaseCamera : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> target;
    float distance = 10;
    float height = 4;
    float heightDamping = 2;
    float rotationDamping = 0.85f;
    float lookAtHeight = 1.5f;  // the point looked at, above the target's origin

    /// Places the camera at its resting spot behind the target at once.
    void Snap();

    void LateUpdate() override;

protected:
    void OnEnable() override;

private:
    void Place();
    float yaw_ = 0;
    float height_ = 0;
};

}  // namespace pkg::vehicle
