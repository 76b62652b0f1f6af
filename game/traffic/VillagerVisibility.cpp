#include "game/traffic/VillagerVisibility.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/GameObject.h"

void VillagerVisibility::Animate(bool on) {
    if (!animator) return;
    animator->SetEnabled(on);
    // The figure's pose follows its animator; off screen neither needs to run.
    if (auto* pose = animator->gameObject()->GetComponent<eng::FigurePose>()) pose->SetEnabled(on);
}

void VillagerVisibility::OnBecameVisible() {
    Animate(true);
    isVisible = true;
}

void VillagerVisibility::OnBecameInvisible() {
    Animate(false);
    isVisible = false;
}
