/*
 * Ties a collider component to the physics world, which creates `state_` when the collider is
 * added and frees it on removal. Setters store their value first and tell the world only while
 * `state_` exists, so a switched-off collider brings its new values along when it is next added.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/State.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    if (state_)
        if (auto* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!state_) return;
    if (auto* world = PhysicsWorld::Current()) world->MarkPlacementDirty(*this);
}

void Collider::SetCenter(Vec3 c) {
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    // `attached` is set for a collider merged into a body's shape, `link.owner` for one that
    // follows a body as an object of its own.
    return state_->attached ? state_->attached : state_->link.owner;
}

void Collider::EngineEnable() {
    PhysicsWorld::Of(Engine::Current()).Add(*this);
}

void Collider::EngineDisable() {
    if (auto* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (!state_) return;
    if (auto* world = PhysicsWorld::Current()) world->MarkShapeDirty(*this);
}

ColliderBounds Collider::bounds() const {
    const Transform* t = transform();
    if (!state_ || !state_->shape) return ColliderBounds{t->position(), Vec3(0)};
    const Vec3 p = t->position() + t->rotation() * (center_ * t->lossyScale());
    btVector3 lo, hi;
    state_->shape->getAabb(detail::ToBt(p, t->rotation()), lo, hi);
    // Corners (0,0,0) and (2,4,2) give centre (1,2,1) and half sizes (1,2,1).
    return ColliderBounds{detail::ToVec((lo + hi) * 0.5f), detail::ToVec((hi - lo) * 0.5f)};
}

// Shared by the query results.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace eng
