#include "game/bus/DrivingControlPresses.h"

#include "game/bus/TopButtonsManager.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleInput.h"
#include "packages/vehicle/VehicleSettings.h"

void DrivingControlPresses::Update() {
    const pkg::vehicle::VehicleController* vc = vehicle.Get();
    if (!vc || !vc->canControl || vc->externalControl) {
        Set(false, false);
        return;
    }
    const pkg::vehicle::DriverInputs in = pkg::vehicle::ReadDriverInputs(
        pkg::vehicle::TouchControls::Get(), pkg::vehicle::VehicleSettings::Get());
    // In reverse the pedals swap: the brake pedal backs the bus and the throttle brakes it. The
    // heavy braking drag on a bus backing up would leave it stuck where it stands.
    const bool reverse = vc->direction() == pkg::vehicle::DriveDirection::Reverse;
    Set((reverse ? in.throttle : in.brake) > 0, in.steer != 0);
}

void DrivingControlPresses::OnDisable() {
    Set(false, false);
}

void DrivingControlPresses::Set(bool braking, bool steering) {
    TopButtonsManager* top = topButtons.Get();
    if (braking != braking_ && top) braking ? top->OnBrakeDown() : top->OnBrakeUpn();
    if (steering != steering_ && top) steering ? top->OnTurningDown() : top->OnTurningUp();
    braking_ = braking;
    steering_ = steering;
}
