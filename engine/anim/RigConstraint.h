#pragma once
#include <string>

#include "engine/anim/AnimatedFloats.h"
#include "engine/core/Component.h"

namespace eng {

/// The kinds of rigging constraint a character's rig names.
enum class RigConstraintKind { MultiParent, TwistChain, TwoBoneIK, MultiAim };

/// A rigging constraint as the game sees it: a kind and a weight (0 off .. 1 full) that game
/// code or a clip ("weight") may set. Our figures are posed procedurally, so the weight is the
/// whole contract: it is kept, clamped and readable, not solved.
class RigConstraint : public Component, public AnimatedFloats {
public:
    explicit RigConstraint(RigConstraintKind kind = RigConstraintKind::MultiAim) : kind_(kind) {}
    RigConstraintKind kind() const { return kind_; }
    float weight() const { return weight_ < 0 ? 0.0f : (weight_ > 1 ? 1.0f : weight_); }
    void SetWeight(float w) { weight_ = w; }
    float* AnimatedFloat(std::string_view property) override {
        return property == "weight" ? &weight_ : nullptr;
    }

private:
    RigConstraintKind kind_;
    float weight_ = 1;
};

}  // namespace eng
