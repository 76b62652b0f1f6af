#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

/// Walks a seated passenger out of the bus at a drop-off terminal: from the aisle through the
/// door to one of the terminal's two end points, where it disappears.
class DepartureBusToTerminal : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Transform>> wayPoints;
    int currentNode = 0;
    float speed = 2.5f;

    void Start() override;
    void Update() override;
};
