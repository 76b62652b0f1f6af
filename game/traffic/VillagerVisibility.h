#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

/// On a pedestrian's body renderer: its figure stops animating while no camera sees it.
class VillagerVisibility : public eng::Behaviour {
public:
    eng::Animator* animator = nullptr;
    bool isVisible = false;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Animate(bool on);
};
