#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "packages/vehicle/Gearbox.h"
#include "packages/vehicle/VehicleInput.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace pkg::vehicle {

enum class DriveDirection { Forward, Reverse };
enum class IndicatorMode { Off, Left, Right, All };
enum class DrivenWheels { Front, Rear, All };

/// Drives a rigid body on wheel colliders from the player's inputs (or from an AI driver):
/// throttle, brake, steering and handbrake, an automatic gearbox with automatic reverse, lights,
/// the steering-wheel model and the engine-sound values. Wheels whose object sits ahead of the
/// body's origin steer; `drivenWheels` says which ones get the torque.
class VehicleController : public eng::Behaviour {
public:
    // --- control ---
    /// Player input is read only while this is on; with it off the pedals are released.
    bool canControl = true;
    /// Set by an AI driver: inputs then come from SetInputs instead of the player.
    bool externalControl = false;

    // --- tuning ---
    Gearbox gearbox;
    DrivenWheels drivenWheels = DrivenWheels::Rear;
    float maxSpeedKmh = 80;  // the engine stops pulling here
    float maxReverseSpeedKmh = 15;
    float maxSteerAngle = 35;       // degrees at a standstill
    float highSpeedSteerAngle = 8;  // degrees at maxSpeedKmh
    float steerSpeed = 2.5f;        // full steering travels per second, turning in
    /// Full steering travels per second back toward the centre once the input lets go (or eases
    /// off), so a tap on a key does not leave the wheels turned.
    float centerSpeed = 5.0f;
    float brakeTorque = 9000;          // N·m per wheel at a full brake
    float handbrakeTorque = 12000;     // N·m per rear wheel
    float dragCoefficient = 3.2f;      // air drag, N per (m/s)²
    float rollingResistance = 0.008f;  // fraction of the weight
    /// Slowing, m/s², from the engine dragging on the driven wheels with the throttle released;
    /// it fades out as the throttle pedal goes down.
    float engineBraking = 0;
    /// Grip of the steered tyres, as a fraction of their own, while the body rubs against static
    /// scenery. Below 1 a nose steered into a wall slides along it under the drive instead of
    /// pinning the vehicle there with its tyres scrubbing; 1 leaves the grip alone (and skips the
    /// contact query).
    float wallScrubGrip = 1;
    /// Seconds the brake must be held at a standstill before reverse engages.
    float reverseDelay = 0.25f;

    // --- lights and cabin ---
    std::vector<eng::Ref<eng::GameObject>> headLights, brakeLights, reverseLights, leftIndicators,
        rightIndicators;
    bool headLightsOn = false;
    IndicatorMode indicators = IndicatorMode::Off;
    float indicatorPeriod = 0.8f;  // seconds for one on-off blink
    /// Turned about its own forward axis with the steering.
    eng::Ref<eng::Transform> steeringWheel;
    float steeringWheelMaxAngle = 450;  // degrees of the wheel model at full lock

    // --- engine sound values (read by the audio code) ---
    float idleEngineVolume = 1.0f;
    float minEnginePitch = 0.8f;
    float maxEnginePitch = 1.6f;
    float minEngineVolume = 0.2f;
    float maxEngineVolume = 1.0f;

    /// Inputs for the next step while `externalControl` is on (pedals 0..1, steer -1..1).
    void SetInputs(const DriverInputs& in) { external_ = in; }

    // --- state ---
    DriveDirection direction() const { return direction_; }
    void SetDirection(DriveDirection d) { direction_ = d; }
    /// The brake actually applied, 0..1 (1 = fully applied). In reverse the throttle pedal brakes.
    float brakeInput() const { return brake_; }
    float throttleInput() const { return throttle_; }
    /// Whether the body touched static scenery at the last step (only looked for while
    /// `wallScrubGrip` is below 1).
    bool rubbingScenery() const { return rubbing_; }
    float steerInput() const { return steer_; }
    float handbrakeInput() const { return handbrake_; }
    /// Speed along the vehicle's forward axis, km/h (negative when rolling backward).
    float speedKmh() const;
    /// Degrees the steered wheels turn at full lock at the current speed: the lock narrows from
    /// `maxSteerAngle` at a standstill to `highSpeedSteerAngle` at `maxSpeedKmh`.
    float steerLockDegrees() const;
    float engineRpm() const { return gearbox.engineRpm(); }
    int gear() const { return gearbox.gear(); }
    /// Engine pitch and volumes from the revolutions and the throttle.
    float enginePitch() const;
    float engineVolume() const;
    float idleVolume() const;
    eng::Rigidbody* body() const;
    /// The wheel colliders it drives (found among its children when it starts).
    std::vector<eng::WheelCollider*> wheels() const;
    /// Looks for the wheel colliders again, after wheels were added or removed.
    void RefreshWheels();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

protected:
    void OnDisable() override;

private:
    DriverInputs GatherInputs() const;
    void UpdateDirection(const DriverInputs& in, float speed, float dt);
    void ApplyToWheels(float dt);
    void Steer(float target, float dt);
    void RestoreGrip();
    void UpdateLights();
    float Revs01() const;

    std::vector<eng::Ref<eng::WheelCollider>> wheels_;
    std::vector<bool> steers_, driven_, rear_;
    std::vector<float> grip_;  // each wheel's own friction, as it was fitted
    eng::Quat steeringWheelRest_{1, 0, 0, 0};
    eng::Ref<eng::Transform> restFor_;  // the wheel model whose rest pose is known
    DriverInputs external_;
    DriveDirection direction_ = DriveDirection::Forward;
    float throttle_ = 0, brake_ = 0, steer_ = 0, handbrake_ = 0;
    float standstillBrakeTime_ = 0;
    bool rubbing_ = false;
    float blinkClock_ = 0;
};

}  // namespace pkg::vehicle
