#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
}

/// How a stop judges the bus in its trigger: it has pulled up in the bay the way a driver stops
/// for passengers, nearly at rest, lined up with the lane, with its front door beside the shelter
/// (`doorAhead` metres ahead of the stop's middle, where the chosen bus's door is when the bus
/// stands in the middle of the bay).
struct StopBay {
    float doorAhead = 3.6f;
    /// Slower than this (m/s) counts as standing.
    static constexpr float kStandingSpeed = 1.5f;
    /// How far the bus's middle may be from the bay's middle, across and along the lane (metres).
    static constexpr float kAcross = 2.0f, kAlong = 4.5f;

    /// Whether a bus whose root is at `bus` (and moving at `speed` m/s) has pulled up in the bay
    /// of the stop at `stop`.
    bool PulledUp(const eng::Transform& stop, const eng::Transform& bus, float speed) const;
};

/// A pick-up stop's trigger: the first time the bus (tagged "Player") pulls up in its bay, it
/// stops the bus dead, tells the route controller and presses the door button itself. A bus that
/// drives past leaves the group waiting; later visits after the stop was served do nothing.
class BusStop1 : public eng::Behaviour, public StopBay {
public:
    eng::Ref<eng::Rigidbody> rb;
    void OnTriggerStay(eng::Collider& other) override;
};

/// The drop-off stop's trigger, reacting once like a pick-up stop.
class BusStop2 : public eng::Behaviour, public StopBay {
public:
    eng::Ref<eng::Rigidbody> rb;
    void OnTriggerStay(eng::Collider& other) override;
};

/// A stop's parking marker: it disappears when the bus (the object carrying the bus's health
/// logic) drives onto it.
class RectangleDisabler : public eng::Behaviour {
public:
    void OnTriggerEnter(eng::Collider& other) override;
};

/// Alternative door handlers for an authored control: skip to the drop-off stop, or complete.
class DoorManager : public eng::Behaviour {
public:
    void BTNDoor1();
    void BTNDoor2();
};
