#pragma once
#include "engine/core/Behaviour.h"

/// What the level controller reads of the bus's health: a percentage, 0..100. The health logic
/// derives from this; with none in the scene the bus counts as unhurt.
class BusHealthReadout : public eng::Behaviour {
public:
    virtual float HealthPercent() const = 0;
};
