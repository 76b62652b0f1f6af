#include "packages/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/SceneryContact.h"
#include "packages/vehicle/VehicleSettings.h"

namespace pkg::vehicle {

namespace {
constexpr float kStandstillKmh = 1.0f;
constexpr float kGravity = 9.81f;
// How near, in metres, scenery must come to the body's sides to count as rubbing.
constexpr float kRubMargin = 0.1f;
}  // namespace

eng::Rigidbody* VehicleController::body() const {
    return gameObject()->GetComponent<eng::Rigidbody>();
}

float VehicleController::speedKmh() const {
    const eng::Rigidbody* rb = body();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), transform()->forward()) * 3.6f;
}

void VehicleController::Start() {
    RefreshWheels();
}

std::vector<eng::WheelCollider*> VehicleController::wheels() const {
    std::vector<eng::WheelCollider*> out;
    for (const auto& w : wheels_)
        if (eng::WheelCollider* wheel = w.Get()) out.push_back(wheel);
    return out;
}

void VehicleController::RestoreGrip() {
    for (size_t i = 0; i < wheels_.size() && i < grip_.size(); ++i)
        if (eng::WheelCollider* w = wheels_[i].Get()) w->friction = grip_[i];
}

void VehicleController::RefreshWheels() {
    steers_.clear();
    driven_.clear();
    rear_.clear();
    RestoreGrip();  // before reading the wheels' own grip again
    wheels_.clear();
    grip_.clear();
    for (eng::WheelCollider* w : gameObject()->GetComponentsInChildren<eng::WheelCollider>(true)) {
        wheels_.push_back(w);
        grip_.push_back(w->friction);
        const bool front = transform()->InverseTransformPoint(w->transform()->position()).z > 0;
        steers_.push_back(front);
        rear_.push_back(!front);
        driven_.push_back(drivenWheels == DrivenWheels::All ||
                          (drivenWheels == DrivenWheels::Front) == front);
    }
}

DriverInputs VehicleController::GatherInputs() const {
    if (externalControl) return external_;
    if (!canControl) return DriverInputs{};
    return ReadDriverInputs(TouchControls::Get(), VehicleSettings::Get());
}

void VehicleController::UpdateDirection(const DriverInputs& in, float speed, float dt) {
    const bool standing = std::fabs(speed) < kStandstillKmh;
    // Drivers under outside control hold the brake at a stop and must not back away.
    if (!VehicleSettings::Get().automaticReverse || externalControl) return;
    if (direction_ == DriveDirection::Forward) {
        // Holding the brake at a standstill engages reverse.
        standstillBrakeTime_ =
            standing && in.brake > 0.1f && in.throttle < 0.1f ? standstillBrakeTime_ + dt : 0;
        if (standstillBrakeTime_ >= reverseDelay) {
            direction_ = DriveDirection::Reverse;
            standstillBrakeTime_ = 0;
        }
    } else if (standing && in.throttle > 0.1f) {
        direction_ = DriveDirection::Forward;
    }
}

void VehicleController::FixedUpdate() {
    eng::Rigidbody* rb = body();
    if (!rb) return;
    if (wheels_.empty()) RefreshWheels();
    const float dt = eng::Time::fixedDeltaTime();
    const DriverInputs in = GatherInputs();
    const float speed = speedKmh();
    UpdateDirection(in, speed, dt);

    const bool reverse = direction_ == DriveDirection::Reverse;
    // In reverse the pedals swap: the brake pedal drives backward, the throttle pedal brakes.
    float pull = std::clamp(reverse ? in.brake : in.throttle, 0.0f, 1.0f);
    brake_ = std::clamp(reverse ? in.throttle : in.brake, 0.0f, 1.0f);
    const float limit = reverse ? maxReverseSpeedKmh : maxSpeedKmh;
    // A soft governor: the pull fades over the last 3 km/h below the limit.
    pull *= std::clamp((limit - std::fabs(speed)) / 3.0f, 0.0f, 1.0f);
    throttle_ = pull;
    handbrake_ = std::clamp(in.handbrake, 0.0f, 1.0f);
    Steer(std::clamp(in.steer, -1.0f, 1.0f), dt);

    float wheelRpm = 0;
    int drivenCount = 0;
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (eng::WheelCollider* w = wheels_[i].Get(); w && driven_[i]) {
            wheelRpm += w->rpm();
            ++drivenCount;
        }
    if (drivenCount) wheelRpm /= static_cast<float>(drivenCount);
    gearbox.Update(wheelRpm, throttle_, reverse, VehicleSettings::Get().automaticGears, dt);
    rubbing_ = wallScrubGrip < 1 && TouchesScenery(*gameObject(), kRubMargin);
    ApplyToWheels(dt);

    // Air drag and rolling resistance, against the motion.
    const eng::Vec3 v = rb->velocity();
    const float s = glm::length(v);
    if (s > 0.01f) {
        const float resist =
            dragCoefficient * s * s + rollingResistance * rb->mass() * kGravity * std::min(1.0f, s);
        rb->AddForce(-v / s * resist);
    }
}

void VehicleController::Steer(float target, float dt) {
    // Heading back toward the centre (a released key or stick, or a smaller request) is quicker
    // than turning in, as a wheel that self-centres in the driver's hands.
    const bool centring = target * steer_ <= 0 || std::fabs(target) < std::fabs(steer_);
    const float rate = (centring ? std::max(centerSpeed, steerSpeed) : steerSpeed) * dt;
    steer_ += std::clamp(target - steer_, -rate, rate);
}

float VehicleController::steerLockDegrees() const {
    const float speedFactor =
        std::clamp(std::fabs(speedKmh()) / std::max(1.0f, maxSpeedKmh), 0.0f, 1.0f);
    return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedFactor;
}

void VehicleController::ApplyToWheels(float /*dt*/) {
    const bool reverse = direction_ == DriveDirection::Reverse;
    int drivenCount = 0;
    for (size_t i = 0; i < wheels_.size(); ++i) drivenCount += driven_[i] ? 1 : 0;
    const float perWheel = drivenCount ? 1.0f / static_cast<float>(drivenCount) : 0.0f;
    const float torque = gearbox.WheelTorque(throttle_, reverse) * perWheel;
    const eng::Rigidbody* rb = body();
    // The engine's drag on the driven wheels, gone once the throttle is a fifth down.
    const float engineDrag = std::max(0.0f, engineBraking) * (rb ? rb->mass() : 0.0f) * perWheel *
                             std::clamp(1.0f - throttle_ * 5.0f, 0.0f, 1.0f);
    const float lock = steerLockDegrees();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        eng::WheelCollider* w = wheels_[i].Get();
        if (!w) continue;
        float wheelBrake = brake_ * brakeTorque + (rear_[i] ? handbrake_ * handbrakeTorque : 0);
        float drive = 0;
        if (driven_[i]) {
            // Drive and engine drag meet in the wheel: what is left over either pulls or brakes.
            const float net = torque - engineDrag * w->radius;
            drive = std::max(0.0f, net);
            wheelBrake += std::max(0.0f, -net);
        }
        // Bullet lets drive override braking on a wheel, so a braked wheel gets no drive.
        w->brakeTorque = wheelBrake;
        w->motorTorque = wheelBrake <= 0 ? (reverse ? -drive : drive) : 0;
        w->steerAngle = steers_[i] ? steer_ * lock : 0;
        w->friction = grip_[i] * (steers_[i] && rubbing_ ? std::max(0.0f, wallScrubGrip) : 1.0f);
    }
}

void VehicleController::OnDisable() {
    for (eng::WheelCollider* w : wheels()) {
        w->motorTorque = 0;
        w->brakeTorque = 0;
        w->steerAngle = 0;
    }
    RestoreGrip();
    throttle_ = brake_ = handbrake_ = 0;
    rubbing_ = false;
}

void VehicleController::Update() {
    UpdateLights();
    // With the automatic gearbox off, the player shifts: Left Shift up, Left Control down.
    if (canControl && !externalControl && !VehicleSettings::Get().automaticGears) {
        if (eng::Input::GetKeyDown(eng::KeyCode::LeftShift)) gearbox.ShiftUp();
        if (eng::Input::GetKeyDown(eng::KeyCode::LeftControl)) gearbox.ShiftDown();
    }
    if (eng::Transform* wheel = steeringWheel.Get()) {
        // A new bus body hands over a new wheel model: learn its rest pose first.
        if (restFor_.Get() != wheel) {
            steeringWheelRest_ = wheel->localRotation();
            restFor_ = wheel;
        }
        // Turning right spins the rim clockwise as the driver sees it: negative about its forward.
        wheel->SetLocalRotation(
            steeringWheelRest_ *
            eng::math::AngleAxis(-steer_ * steeringWheelMaxAngle, eng::Vec3(0, 0, 1)));
    }
}

void VehicleController::UpdateLights() {
    auto set = [](std::vector<eng::Ref<eng::GameObject>>& lights, bool on) {
        for (auto& l : lights)
            if (eng::GameObject* go = l.Get(); go && go->activeSelf() != on) go->SetActive(on);
    };
    blinkClock_ = std::fmod(blinkClock_ + eng::Time::deltaTime(), std::max(0.05f, indicatorPeriod));
    const bool blinkOn = blinkClock_ < indicatorPeriod * 0.5f;
    set(headLights, headLightsOn);
    set(brakeLights, brake_ > 0.05f || handbrake_ > 0.05f);
    set(reverseLights, direction_ == DriveDirection::Reverse);
    set(leftIndicators,
        blinkOn && (indicators == IndicatorMode::Left || indicators == IndicatorMode::All));
    set(rightIndicators,
        blinkOn && (indicators == IndicatorMode::Right || indicators == IndicatorMode::All));
}

float VehicleController::Revs01() const {
    const float span = std::max(1.0f, gearbox.maxRpm - gearbox.idleRpm);
    return std::clamp((gearbox.engineRpm() - gearbox.idleRpm) / span, 0.0f, 1.0f);
}

float VehicleController::enginePitch() const {
    return minEnginePitch + (maxEnginePitch - minEnginePitch) * Revs01();
}

float VehicleController::engineVolume() const {
    // Loud under load, a little louder with the revs.
    const float load = std::max(throttle_, Revs01() * 0.5f);
    return minEngineVolume + (maxEngineVolume - minEngineVolume) * std::clamp(load, 0.0f, 1.0f);
}

float VehicleController::idleVolume() const {
    return idleEngineVolume * (1.0f - std::clamp(Revs01() * 2.0f, 0.0f, 1.0f));
}

}  // namespace pkg::vehicle
