#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pkg::vehicle {
class VehicleController;
}
class TopButtonsManager;

/// Tells the top bar when the player presses and lets go of the brake and the steering, whatever
/// they drive with: keys, a gamepad, the on-screen pedals, buttons and wheel, or tilting. It
/// reads the same requests the vehicle controller reads, so a press counts the moment it drives
/// the bus; braking is the pedal that brakes in the gear the bus is in (the throttle in
/// reverse). While the player has no control of the bus (a cut-scene, an autopilot driving through
/// `externalControl`) nothing counts as pressed, and a control held then is let go.
class DrivingControlPresses : public eng::Behaviour {
public:
    eng::Ref<pkg::vehicle::VehicleController> vehicle;
    eng::Ref<TopButtonsManager> topButtons;

    bool braking() const { return braking_; }
    bool steering() const { return steering_; }

    void Update() override;

protected:
    void OnDisable() override;

private:
    void Set(bool braking, bool steering);
    bool braking_ = false, steering_ = false;
};
