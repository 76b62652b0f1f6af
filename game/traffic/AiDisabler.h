#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

/// A traffic-free zone: while the player's bus is inside the trigger, every traffic car and
/// pedestrian (the objects tagged "TrafficParent" and "PedParent") is hidden.
class AiDisabler : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> _traffic, _pedestrians;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    /// Whether a collider belongs to the player's bus (tagged "Player", with a vehicle
    /// controller). Traffic cars carry controllers too; they must not empty the streets.
    static bool IsBus(const eng::Collider& other);

private:
    void Show(bool show);
};
