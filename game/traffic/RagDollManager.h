#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Collider;
class Rigidbody;
}  // namespace eng

/// A pedestrian's reaction to the bus: touched slowly, it stands until the bus has gone; hit at
/// 1 m/s or more it falls as a ragdoll, the player is fined 50 once, and the body disappears 10 s
/// later.
class RagDollManager : public eng::Behaviour {
public:
    static constexpr int kFine = 50;
    static constexpr float kHardHitSpeed = 1;     // m/s
    static constexpr float kDisappearAfter = 10;  // s

    eng::GameObject* rig = nullptr;
    eng::Animator* anim = nullptr;
    eng::Collider* mainCollider = nullptr;
    eng::Rigidbody* mainRb = nullptr;
    std::vector<eng::Collider*> ragDollColliders;
    std::vector<eng::Rigidbody*> limbRbs;

    void RagDollModeOn();
    void RagDollModeOff();
    void Dissappear();
    void GetRagDollBits();
    bool ragdoll() const { return ragdoll_; }

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    void HardHit(eng::Vec3 busVelocity);
    bool ragdoll_ = false;
};

/// Gives a jointed figure (BuildFigure) its ragdoll: a box collider, a body and a character joint
/// to its parent part on every part, all switched off (colliders disabled, bodies kinematic).
/// The parts are moved out from under the figure's root into `holder`, keeping their pose, so
/// each body is free of the others' transforms. Returns the rig's root (the hips).
eng::GameObject* BuildRagdollRig(eng::GameObject* figure, eng::Transform* holder);
