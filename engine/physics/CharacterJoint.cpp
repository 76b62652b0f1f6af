/*
 * Registers the joint with the physics world on enable and takes it out on disable and again on
 * destruction, where a second removal finds nothing left to do.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/State.h"

namespace eng {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
    if (auto* w = PhysicsWorld::Current()) w->Remove(*this);
}

void CharacterJoint::EngineEnable() {
    PhysicsWorld::Of(Engine::Current()).Add(*this);
}

void CharacterJoint::EngineDisable() {
    if (auto* w = PhysicsWorld::Current()) w->Remove(*this);
}

void CharacterJoint::Connect() {
    if (auto* w = PhysicsWorld::Current()) w->Connect(*this);
}

}  // namespace eng
