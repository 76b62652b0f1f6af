/*
 * Polls the animator every frame and lifts the block only once the opening state has fully played.
 */
#include "game/road/TollBarrier.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"

bool TollBarrier::IsOpen() const {
    const eng::Animator* anim = barriers.Get();
    return anim && anim->IsInState("OpenBarriers") && anim->normalizedTime() >= 1;
}

void TollBarrier::Update() {
    eng::Collider* box = block.Get();
    // With no animator IsOpen is false, so the box stays on.
    if (box && box->enabled() == IsOpen()) box->SetEnabled(!IsOpen());
}
