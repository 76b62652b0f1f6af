#pragma once
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include "engine/core/Ref.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointState;
}

/// A ball-and-socket joint with cone and twist limits between the rigid body on this object and
/// `connectedBody` (ragdoll limbs). Both bodies must exist; the joint holds them as they stand
/// when it is created. The anchor is a point in this object's local space.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 twistAxis{1, 0, 0};  // local space of this object
    float swingLimit = 40;    // degrees either way off the twist axis
    float twistLimit = 20;    // degrees either way about it
    /// Kept for authored data; Bullet's solver needs no projection.
    bool enableProjection = false;

    /// Creates the joint now if both bodies are live (the world also retries every step).
    void Connect();
    bool connected() const { return state_ != nullptr; }

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<detail::JointState> state_;  // while connected
};

}  // namespace eng
