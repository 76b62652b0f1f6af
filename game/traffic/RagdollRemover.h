#pragma once
#include "engine/core/Behaviour.h"

/// Strips a character of its physics when it starts: every rigid body, character joint and
/// collider on the object and under it is removed (bodies made kinematic first).
class RagdollRemover : public eng::Behaviour {
public:
    void Remove();
    void Start() override { Remove(); }
};
