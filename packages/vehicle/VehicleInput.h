#pragma once

namespace pkg::vehicle {

struct VehicleSettings;

/// State of the on-screen driving controls. The game's UI writes it (pedals and buttons while
/// they are held, the on-screen wheel's turn); the input mapper reads it.
struct TouchControls {
    float gas = 0;                               // 0..1
    float brake = 0;                             // 0..1
    float handbrake = 0;                         // 0..1
    bool steerLeft = false, steerRight = false;  // the left/right buttons
    float wheel = 0;  // on-screen steering wheel, -1 (full left) .. 1 (full right)

    /// The controls shared by the player's vehicle.
    static TouchControls& Get();
};

/// What the driver asks for this step: pedals 0..1, steering -1 (left) .. 1 (right).
struct DriverInputs {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    float handbrake = 0;
};

/// Reads the keyboard (arrows or WASD, Space for the handbrake), the gamepad (triggers, left
/// stick, south button) and the touch controls in the settings' touch mode, and keeps the
/// strongest request of each.
DriverInputs ReadDriverInputs(const TouchControls& touch, const VehicleSettings& settings);

}  // namespace pkg::vehicle
