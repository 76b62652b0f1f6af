#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

/// On a water trigger volume: a bus that falls in is put back on the road by its crane.
class WaterPositionReset : public eng::Behaviour {
public:
    /// Run after the crane so the route line is drawn again from the new place.
    std::function<void()> onBusPutBack;

    void OnTriggerEnter(eng::Collider& other) override;
};
