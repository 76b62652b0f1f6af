#pragma once

namespace pkg::vehicle {

/// How a touch screen steers: on-screen left/right buttons, tilting the device, or an on-screen
/// steering wheel.
enum class TouchInputMode { Buttons, Tilt, SteeringWheel };

/// Package-wide settings, shared by every vehicle controller. The game's settings screen writes
/// them; they live for the process.
struct VehicleSettings {
    TouchInputMode touchInputMode = TouchInputMode::Buttons;
    /// Steering per unit of sideways device tilt (1 = a full turn at a 90 degree tilt).
    float tiltSensitivity = 2.0f;
    bool automaticGears = true;
    /// Holding the brake at a standstill engages reverse; the throttle takes it out again.
    bool automaticReverse = true;
    float maxBrakeSoundVolume = 0.35f;  // 0..1
    float maxWindSoundVolume = 0.1f;    // 0..1

    /// The one instance.
    static VehicleSettings& Get();
    /// Back to the defaults (tests use it).
    static void Reset();
};

}  // namespace pkg::vehicle
