#pragma once
// What the physics world keeps per component. The user pointer of every Bullet object is a
// PhysicsLink, which maps it (and, for a body's compound shape, each child shape) back to the
// collider it came from.
#include <memory>
#include <vector>

#include "engine/core/HoleList.h"
#include "engine/physics/detail/Bullet.h"

namespace eng {
class Collider;
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace eng::detail {

struct PhysicsLink {
    Collider* collider = nullptr;  // a stand-alone collider (static scenery or a trigger)
    Rigidbody* body = nullptr;     // a body: its parts are the compound's children, in order
    std::vector<Collider*> parts;
    Rigidbody* owner = nullptr;  // the body a stand-alone trigger moves with, if any
    int layer = 0;
    bool trigger = false;
    // A body's motion just before the step: impact speeds are taken from these, as the solver
    // has already slowed the bodies down by the time the contacts are read.
    Vec3 preVelocity{0}, preAngular{0}, preCenter{0};
    /// The collider behind child shape `index` (or the stand-alone collider).
    Collider* ColliderAt(int index) const {
        if (collider) return collider;
        if (index >= 0 && static_cast<size_t>(index) < parts.size()) return parts[index];
        return parts.empty() ? nullptr : parts.front();
    }
    Rigidbody* Body() const { return body ? body : owner; }
};

inline const PhysicsLink* LinkOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsLink*>(o->getUserPointer()) : nullptr;
}

struct ColliderState {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;  // only while the collider stands alone
    PhysicsLink link;
    Rigidbody* attached = nullptr;  // the body whose compound holds this solid collider
    uint64_t serial = 0;            // registration order: a body's parts keep it
    uint32_t seenVersion = 0;
    bool watched = false;  // static scenery: the world hears when its transform or layer changes
    bool queued = false;   // moved since the last push
    ListSlot listed;       // place in the world's list of colliders
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
};

/// A collider's shape as its subclass built it; null for none.
struct Shape {
    std::unique_ptr<btCollisionShape> bullet;
};

struct BodyState {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;  // stands in while the body has no solid collider
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> parts;  // the solid colliders attached to it, in registration order
    PhysicsLink link;
    uint32_t seenVersion = 0;
    uint32_t queryVersion = 0;  // the pose last pushed for a query between steps
    bool shapeDirty = true;
    bool vehicleDirty = false;
    bool inWorld = false;
    bool wasKinematic = false;  // as last built, to carry velocity across a switch
    bool hasMove = false, hasTurn = false;
    Vec3 movePosition{0};
    Quat moveRotation{1, 0, 0, 0};
    Vec3 frozenPosition{0};
    btTransform comOffset = btTransform::getIdentity();  // centre of mass in object space
};

}  // namespace eng::detail
