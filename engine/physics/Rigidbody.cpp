/*
 * Keeps a body's settings in its own fields and carries them over to the Bullet body when there is
 * one. That body is reached only through state_; while it is null, velocities are read from the
 * pending fields and moves go straight to the transform. Enabling may create the world, but
 * disabling and destruction only look it up, so teardown does not bring one back. Forces and
 * torques need a live, non-kinematic body and are otherwise dropped, not queued.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/State.h"

namespace eng {

using detail::ToBt;
using detail::ToVec;

namespace {
PhysicsWorld* World() {
    return PhysicsWorld::Current();
}
}  // namespace

// Defined here, like the destructor, because state_ owns a type that the header only declares.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (state_)
        if (auto* w = World()) w->Remove(*this);
}

void Rigidbody::EngineEnable() {
    PhysicsWorld::Of(Engine::Current()).Add(*this);
}

void Rigidbody::EngineDisable() {
    if (auto* w = World()) w->Remove(*this);
}

void Rigidbody::SetMass(float kg) {
    // Zero, negative and NaN input all fail the comparison and become 1e-4; Bullet would treat a
    // mass of zero as a static body.
    mass_ = kg > 1e-4f ? kg : 1e-4f;
    if (auto* w = World()) w->MarkBodyDirty(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Without this return, a repeated call with true would overwrite the remembered motion with
    // that of the kinematic body.
    if (isKinematic_ == kinematic) return;
    // Remember the motion it had; it is given back when the body is released, unless game code
    // sets another velocity in between.
    if (kinematic && state_) {
        pendingVelocity_ = velocity();
        pendingAngularVelocity_ = angularVelocity();
    }
    isKinematic_ = kinematic;
    if (auto* w = World()) w->MarkBodyDirty(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (auto* w = World()) w->UpdateGravity(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (auto* w = World()) w->UpdateConstraints(*this);
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    if (auto* w = World()) w->MarkBodyDirty(*this);
}

Vec3 Rigidbody::velocity() const {
    return state_ ? ToVec(state_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    // On a live kinematic body the value stays here only, so velocity() does not report it yet.
    pendingVelocity_ = v;
    if (state_ && !isKinematic_) {
        state_->body->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so it is woken explicitly.
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::velocityBeforeStep() const {
    return state_ ? state_->link.preVelocity : pendingVelocity_;
}

Vec3 Rigidbody::angularVelocity() const {
    return state_ ? ToVec(state_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    pendingAngularVelocity_ = w;
    if (state_ && !isKinematic_) state_->body->setAngularVelocity(ToBt(w));
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    if (!state_) return pendingVelocity_;
    const btRigidBody& rb = *state_->body;
    // Bullet wants the offset from the centre of mass in world axes. Moving at 10 m/s along x and
    // turning at 2 rad/s about y, a point 1 m along z has 12 m/s along x.
    return ToVec(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
    return transform()->position();
}
Quat Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!state_) {
        transform()->SetPosition(p);
        return;
    }
    // Only recorded here, so a later call before the step replaces this target; the turn has its
    // own flag and can be requested alone.
    state_->movePosition = p;
    state_->hasMove = true;
}

void Rigidbody::MoveRotation(Quat q) {
    if (!state_) {
        transform()->SetRotation(q);
        return;
    }
    state_->moveRotation = q;
    state_->hasTurn = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& rb = *state_->body;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again: 3 m/s² on 1000 kg is passed as 3000 N.
            rb.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            rb.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& rb = *state_->body;
    const btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // A VelocityChange of 2 on 5 kg becomes an impulse of 10.
    const btVector3 f = ToBt(perMass ? force * mass_ : force);
    if (impulse)
        rb.applyImpulse(f, rel);
    else
        rb.applyForce(f, rel);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& rb = *state_->body;
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(ToBt(torque));
            break;
        // Per unit of inertia: scale by the body's inertia tensor.
        case ForceMode::Acceleration:
            rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            rb.applyTorqueImpulse(rb.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
    // Only the rotation is applied, so the object's scale does not change the force.
    AddForce(transform()->rotation() * localForce, mode);
}

}  // namespace eng
