/*
 * Hands one shared weight to seven rig constraints, either by a direct call or through the name
 * registered as the object wakes.
 */
#include "game/bus/RigReferences.h"

#include "engine/anim/RigConstraint.h"

namespace ControlRig {

void Rig_References::Awake() {
    // Animation events call it by name.
    Expose("SetAllWeigths", [this] { SetAllWeigths(); });
}

void Rig_References::SetAllWeigths() {
    for (auto* rig :
         {&hipRig, &spineRig, &RightLegRig, &LeftLegRig, &RightHandRig, &LeftHandRig, &headRig})
        if (eng::RigConstraint* c = rig->Get()) c->SetWeight(_weight);
}

}  // namespace ControlRig
