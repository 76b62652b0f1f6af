#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
}

/// On a fuel station's trigger volume: tells the fuel logic, every physics step, that the player
/// bus stands inside, and when it leaves.
class FuelRefillTrigger : public eng::Behaviour {
public:
    /// True while the player bus is inside any fuel station (the recovery crane stays idle then).
    static inline bool InFuelRefilTrigger = false;

    void Start() override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
