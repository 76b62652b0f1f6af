#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

/// A simulated body. Its solid colliders (on its object and on children without a body of
/// their own) form one Bullet rigid body; wheel colliders among its children turn it into a
/// raycast vehicle. Game code may move its transform at any time: the pose is pushed into the
/// simulation before the next step, and a dynamic body writes its pose back after each step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms, above zero.
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Linear drag per second (velocity shrinks by 1 / (1 + drag * dt) each step).
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }

    bool isKinematic() const { return isKinematic_; }
    /// A kinematic body is moved only by its transform / MovePosition and pushes dynamic ones.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    RigidbodyConstraints constraints() const { return constraints_; }
    /// Frozen position axes keep their value exactly (velocity on them is cleared); frozen
    /// rotation axes stop turning. RigidbodyConstraints::None releases everything.
    void SetConstraints(RigidbodyConstraints c);

    /// Centre of mass in the object's local space, metres. Lower it to keep tall vehicles upright.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vec3 local);

    /// World-space velocity of the centre of mass, m/s.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    /// The velocity at the start of the last physics step, before the solver met anything.
    /// Collision handlers run after the solver has already slowed the body down (a head-on hit
    /// at 12 m/s reads almost nothing from velocity()); this, like Collision::thisVelocity,
    /// still holds the speed of the impact. Between steps it is what velocity() was then.
    Vec3 velocityBeforeStep() const;
    /// World-space angular velocity, radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    /// Velocity of the body at a world point, m/s.
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    Vec3 position() const;
    Quat rotation() const;
    /// Moves the body to `p` at the next step (a kinematic body sweeps there, pushing others).
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 centerOfMass_{0};
    Vec3 pendingVelocity_{0};
    Vec3 pendingAngularVelocity_{0};
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace eng
