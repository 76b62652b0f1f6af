#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
}

/// A pick-up stop's trigger: the first time the bus (tagged "Player") drives in, it stops the bus
/// dead, tells the route controller and presses the door button itself. Later visits do nothing.
class BusStop1 : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody> rb;
    void OnTriggerEnter(eng::Collider& other) override;
};

/// The drop-off stop's trigger, reacting once like a pick-up stop.
class BusStop2 : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody> rb;
    void OnTriggerEnter(eng::Collider& other) override;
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
