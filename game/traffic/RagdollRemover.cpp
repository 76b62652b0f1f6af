/*
 * Works in a fixed order: every body is made kinematic before the first joint goes, so limbs do
 * not drop as they come apart, then joints, bodies and colliders are destroyed in turn.
 */
#include "game/traffic/RagdollRemover.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void RagdollRemover::Remove() {
    eng::GameObject* go = gameObject();
    for (auto* rb : go->GetComponentsInChildren<eng::Rigidbody>(true)) rb->SetKinematic(true);
    for (auto* joint : go->GetComponentsInChildren<eng::CharacterJoint>(true)) {
        joint->enableProjection = false;
        eng::Destroy(joint);
    }
    for (auto* rb : go->GetComponentsInChildren<eng::Rigidbody>(true)) eng::Destroy(rb);
    for (auto* c : go->GetComponentsInChildren<eng::Collider>(true)) eng::Destroy(c);
}
