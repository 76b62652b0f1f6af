#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class RigConstraint;
}

namespace ControlRig {

/// The seven rigging constraints of a rigged character, so an animation or the scene's author
/// can fade the whole rig in or out at once.
class Rig_References : public eng::Behaviour {
public:
    eng::Ref<eng::RigConstraint> hipRig;        // multi-parent
    eng::Ref<eng::RigConstraint> spineRig;      // twist chain
    eng::Ref<eng::RigConstraint> RightLegRig;   // two-bone inverse kinematics
    eng::Ref<eng::RigConstraint> LeftLegRig;    // two-bone inverse kinematics
    eng::Ref<eng::RigConstraint> RightHandRig;  // two-bone inverse kinematics
    eng::Ref<eng::RigConstraint> LeftHandRig;   // two-bone inverse kinematics
    eng::Ref<eng::RigConstraint> headRig;       // multi-aim
    float _weight = 1;

    /// Gives every constraint the weight `_weight`; missing ones are skipped.
    void SetAllWeigths();

    void Awake() override;
};

}  // namespace ControlRig
