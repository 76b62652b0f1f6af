#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace pkg::vehicle {

/// Third-person follow of a vehicle: keeps `distance` behind and `height` above the target,
/// swinging round after it with `rotationDamping` and rising with `heightDamping` (both per
/// second; larger follows tighter). It moves only its own transform, so any object that holds a
/// camera can carry it. Re-enabling it snaps it straight behind the target.
///
/// It stays out of solid scenery: a box the camera's size is cast from the point it looks at
/// toward its resting spot against `obstacleMask` (triggers ignored); when something is in the
/// way the camera comes in to just short of it at once, and eases back out once the view clears.
class ChaseCamera : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> target;
    float distance = 10;
    float height = 4;
    float heightDamping = 2;
    float rotationDamping = 0.85f;
    float lookAtHeight = 1.5f;  // the point looked at, above the target's origin
    /// Degrees the view is swung round the target on top of following it (looking around).
    float orbitYaw = 0;

    /// Layers that block the view. By default every layer but the target's own, so the vehicle
    /// never hides itself; the game narrows it to its static scenery.
    eng::LayerMask obstacleMask = eng::kAllLayers;
    float cameraRadius = 0.3f;    // half size of the box cast, metres
    float obstacleMargin = 0.2f;  // kept between the camera and what blocks it, metres
    float minDistance = 1.5f;     // never closer to the looked-at point, metres
    float returnSpeed = 4;        // metres per second of easing back out

    /// Places the camera at its resting spot behind the target at once.
    void Snap();
    /// Metres from the looked-at point to the camera now (short of the resting spot while pulled
    /// in).
    float reach() const { return reach_; }

    void LateUpdate() override;

protected:
    void OnEnable() override;

private:
    void Place(float dt);
    /// How far the view is clear from `pivot` along `dir` (unit), up to `full` metres.
    float ClearReach(eng::Vec3 pivot, eng::Vec3 dir, float full) const;
    float yaw_ = 0;
    float height_ = 0;
    float reach_ = -1;  // below zero: not placed yet, start at the clear reach
};

}  // namespace pkg::vehicle
