#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct ColliderState;
struct Shape;
}  // namespace detail

/// A solid or trigger volume of a game object. Solid colliders on a rigid body's object or its
/// children become part of that body; the rest stand alone (static scenery or triggers).
/// Its layer and tag are those of its game object.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Switches between trigger and solid; takes effect before the next physics step.
    void SetTrigger(bool trigger);
    /// Offset of the shape in the object's local space, metres.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c);
    /// The body this collider moves with (itself or a parent's), or null for static scenery.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider as it stands now; empty (zero size at the object's
    /// position) while the collider is switched off.
    ColliderBounds bounds() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    /// Subclasses call this when a size changes so the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    /// The shape in the object's local space, without the centre offset and scaled by `scale`;
    /// null (or an empty shape) for none. Called by the physics world.
    virtual std::unique_ptr<detail::Shape> BuildShape(Vec3 scale) const = 0;

    bool isTrigger_ = false;
    Vec3 center_{0};
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace eng
