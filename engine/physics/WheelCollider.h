#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

/// One wheel of a vehicle, on a child object of the rigid body. The object's position is the top
/// of the suspension travel; the wheel hangs up to `suspensionDistance` below it along the
/// body's down axis. Runs on Bullet's raycast vehicle.
class WheelCollider : public Component {
public:
    float radius = 0.5f;              // metres
    float suspensionDistance = 0.3f;  // metres of travel
    float spring = 35000;             // N per metre of compression
    float damper = 4500;              // N per m/s of suspension speed
    float friction = 1.0f;            // grip coefficient of the tyre on the road
    float rollInfluence = 0.1f;       // 0..1; how much side grip rolls the body (low = stable)

    /// Drive torque on the wheel, N·m (negative drives backward).
    float motorTorque = 0;
    /// Brake torque, N·m, 0 or more.
    float brakeTorque = 0;
    /// Degrees about the body's up axis; positive turns toward the right.
    float steerAngle = 0;

    /// Revolutions per minute, negative when rolling backward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    /// World pose of the wheel: its centre and rotation (steering and rolling included).
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class PhysicsWorld;
    float rpm_ = 0;
    bool grounded_ = false;
    float rollDegrees_ = 0;
    float suspensionLength_ = 0;
    int index_ = -1;  // wheel slot in the body's vehicle, -1 when not on one
    bool registered_ = false;
    Rigidbody* body_ = nullptr;
};

}  // namespace eng
