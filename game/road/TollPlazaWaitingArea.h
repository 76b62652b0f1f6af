#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
}

/// On a toll plaza's waiting-area trigger, in front of its barriers: tells the toll logic that
/// the player bus is in (every physics step) and when it leaves, and hands it the plaza's barrier
/// animator as the bus enters. The area is on one side of the barriers and serves the traffic
/// heading for them: a bus that has come through from the other side faces away and is let be.
class TollPlazaWaitingArea : public eng::Behaviour {
public:
    std::string playerTag = "Player";

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    bool IsPlayer(const eng::Collider& other) const;
    /// Whether the bus's nose points at this area's barriers (the area's forward).
    bool FacesBarriers(const eng::Collider& other) const;
};
