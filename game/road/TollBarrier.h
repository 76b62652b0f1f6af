#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

/// Beside a toll plaza's barrier animator: the arms stop the bus for real while they are down.
/// The blocking box across the road is on whenever the arms are not fully up, which it reads
/// from the animator, so it can never disagree with what the player sees.
class TollBarrier : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> barriers;
    eng::Ref<eng::Collider> block;

    /// The arms have finished rising ("OpenBarriers" played to its end).
    bool IsOpen() const;
    void Update() override;
};
