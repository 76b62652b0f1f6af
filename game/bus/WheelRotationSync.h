#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class WheelCollider;
}

/// On a single visual wheel: each frame the wheel turns to its collider's world pose.
class WheelRotationSync : public eng::Behaviour {
public:
    eng::Ref<eng::WheelCollider> wheelCollider;
    void Update() override;
};
