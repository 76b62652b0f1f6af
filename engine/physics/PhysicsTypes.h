#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// A set of layers (bit n = layer n, 0..31) for queries and the collision matrix.
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

/// Which axes of a rigid body the solver may not move or turn; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) ==
           static_cast<uint32_t>(flag);
}

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// An axis-aligned box in world space around a collider (centre and half sizes).
struct ColliderBounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size on each axis
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(Vec3 p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

/// What a ray or box cast hit. `collider` is valid until the end of the current step or frame.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;  // metres from the cast origin along the direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

/// One point of a solid contact, in world space; the normal points from the other collider
/// toward this one.
struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float separation = 0;  // negative while penetrating, metres
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A solid contact as seen from one side. Pointers are valid only during the message.
/// Velocities are those from before the step: by the time the message is sent the solver has
/// already stopped the bodies, so read the impact speed here, not from Rigidbody::velocity().
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    /// This side's body velocity (centre of mass) before the step, m/s; zero without a body.
    Vec3 thisVelocity{0};
    /// The other side's body velocity before the step, m/s; zero without a body.
    Vec3 otherVelocity{0};
    /// Velocity of the other side relative to this one before the step, m/s: at the first
    /// contact point (spin included) on enter and stay, of the centres of mass on exit.
    Vec3 relativeVelocity{0};
    /// The touching points (none on exit).
    std::vector<ContactPoint> contacts;
};

}  // namespace eng
