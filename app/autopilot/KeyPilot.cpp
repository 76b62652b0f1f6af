#include "app/autopilot/KeyPilot.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/level/PathRenderer.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

namespace {

using eng::KeyCode;
using eng::Vec3;

constexpr KeyCode kCodes[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                              KeyCode::RightArrow, KeyCode::Space};

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

/// `point` in the bus's own flat frame seen from `position` facing `forward`: x right, z ahead.
Vec3 Local(Vec3 position, Vec3 forward, Vec3 point) {
    const Vec3 f = glm::normalize(Flat(forward) + Vec3(0, 0, 1e-6f));
    const Vec3 right(f.z, 0, -f.x);
    const Vec3 d = Flat(point) - Flat(position);
    return {glm::dot(d, right), 0, glm::dot(d, f)};
}

}  // namespace

bool KeyPilot::Pressed(KeyCode key) const {
    for (int k = 0; k < KeyCount; ++k)
        if (kCodes[k] == key) return pressed_[static_cast<size_t>(k)];
    return false;
}

void KeyPilot::OnDisable() {
    Apply(Keys{});
}

KeyPilot::Seen KeyPilot::Look() const {
    Seen s;
    s.time = eng::Time::time();
    const pkg::vehicle::VehicleController* car = vehicle.Get();
    if (!car) return s;
    s.position = car->transform()->position();
    s.forward = car->transform()->forward();
    s.speedKmh = car->speedKmh();
    s.reversing = car->direction() == pkg::vehicle::DriveDirection::Reverse;
    // A stop, a barrier or a cut-scene holds the bus: the player waits.
    s.held = BusHeldByGame(*car) || !car->canControl;
    return s;
}

KeyPilot::Seen KeyPilot::Delayed(float now) {
    seen_.push_back(Look());
    // Keep the newest sight that is at least the reaction time old, and everything after it.
    while (seen_.size() > 1 && seen_[1].time <= now - reactionSeconds) seen_.pop_front();
    return seen_.front();
}

void KeyPilot::Update() {
    if (!vehicle) return;
    const float dt = eng::Time::deltaTime();
    if (dt <= 0) return;  // paused: nothing is seen move and no key changes
    const Seen seen = Delayed(eng::Time::time());
    const Keys keys = Decide(seen);
    Apply(keys);
    // The wheel follows the held key, and springs back toward the middle when none is held, at
    // the rates a driver soon learns from this bus.
    const float target = (pressed_[Right] ? 1.0f : 0.0f) - (pressed_[Left] ? 1.0f : 0.0f);
    const bool centring = target * wheel_ <= 0 || std::fabs(target) < std::fabs(wheel_);
    const float rate =
        centring ? std::max(vehicle->centerSpeed, vehicle->steerSpeed) : vehicle->steerSpeed;
    wheel_ += std::clamp(target - wheel_, -rate * dt, rate * dt);
}

float KeyPilot::WheelFor(const Seen& seen, Vec3 point) const {
    const pkg::vehicle::VehicleController& car = *vehicle;
    // Pure pursuit from the rear axle: the arc through the point gives the wheel angle.
    Vec3 local = Local(seen.position, seen.forward, point);
    local.z += rearAxleBack;
    const float distance = std::max(1.0f, std::hypot(local.x, local.z));
    const float alpha = std::atan2(local.x, local.z);
    const float angle = std::atan(2 * wheelbase * std::sin(alpha) / distance) * eng::math::kRad2Deg;
    const float speedFactor =
        std::clamp(std::fabs(seen.speedKmh) / std::max(1.0f, car.maxSpeedKmh), 0.0f, 1.0f);
    const float lock =
        car.maxSteerAngle + (car.highSpeedSteerAngle - car.maxSteerAngle) * speedFactor;
    return std::clamp(angle / std::max(1.0f, lock), -1.0f, 1.0f);
}

void KeyPilot::Steer(Keys& keys, float wheel) const {
    // Far from where it should be: hold the key that turns it there. Close: pulse the key of
    // the side the wheel should be on whenever it has come back past that point.
    constexpr float kBand = 0.08f;
    const float error = wheel - wheel_;
    if (error > kBand)
        keys[Right] = true;
    else if (error < -kBand)
        keys[Left] = true;
    else if (wheel > 0.04f)
        keys[Right] = wheel_ < wheel;
    else if (wheel < -0.04f)
        keys[Left] = wheel_ > wheel;
}

void KeyPilot::Pace(Keys& keys, float speed, float desired) {
    if (desired < 1.0f) {
        // Stopping: brake while rolling, then stand on the handbrake.
        keys[Down] = speed > 1.5f;
        keys[Space] = !keys[Down];
        return;
    }
    keys[Up] = speed < desired - 0.5f;
    keys[Down] = speed > desired + 4.0f;
}

KeyPilot::Keys KeyPilot::TurnRound(const Seen& seen, float aim) {
    Keys keys{};
    const float side = aim > 0 ? 1.0f : -1.0f;
    const float moved = glm::distance(Flat(seen.position), Flat(turnFrom_));
    auto begin = [&](Turn phase) {
        turn_ = phase;
        turnFrom_ = seen.position;
    };
    const float v = seen.speedKmh;
    if (turn_ == Turn::Back) {
        // Backing up with the wheels turned away from the line. Down held at a standstill
        // engages reverse; in reverse, Down drives backward.
        keys[side > 0 ? Left : Right] = true;
        keys[Down] = !seen.reversing || v > -4.0f;
        if (seen.reversing && (moved > 9 || std::fabs(aim) < 60)) begin(Turn::Forward);
    } else {
        // In reverse Up brakes, and at a standstill it engages the forward gear again.
        keys[side > 0 ? Right : Left] = true;
        keys[Up] = seen.reversing || v < 7.0f;
        if (std::fabs(aim) < 25)
            turn_ = Turn::None;
        else if (!seen.reversing && moved > 12 && std::fabs(aim) > 80)
            begin(Turn::Back);
    }
    return keys;
}

KeyPilot::Keys KeyPilot::BackOut(const Seen& seen) {
    Keys keys{};
    turnTime_ += eng::Time::deltaTime();
    keys[unstickSide_ > 0 ? Left : Right] = true;
    // Down held at a standstill engages reverse; in reverse it drives backward, gently.
    keys[Down] = !seen.reversing || seen.speedKmh > -4.0f;
    const float moved = glm::distance(Flat(seen.position), Flat(turnFrom_));
    if ((seen.reversing && moved > 5) || turnTime_ > 6) {
        turn_ = Turn::None;
        stuckSeconds_ = 0;
    }
    return keys;
}

KeyPilot::Keys KeyPilot::Decide(const Seen& seen) {
    Keys keys{};
    if (seen.held) {
        turn_ = Turn::None;
        return keys;
    }
    if (!plan_.Current(route.Get()) || !route) {
        Pace(keys, seen.speedKmh, 0);
        return keys;
    }
    plan_.Update(route->linePoints(), seen.position);
    RouteLine line(plan_.points());
    line.Locate(seen.position);
    remaining_ = std::max(0.0f, line.length() - line.at);
    const float desired =
        RoutePace(line, remaining_, cruiseKmh, cornerKmh, comfortableDecel, arriveDistance) * 3.6f;
    // Near the stop it looks closer, so the bus ends on the line and not across the bay.
    const float nearest = remaining_ < 30 ? 4.0f : 8.0f;
    const float lookAhead =
        std::clamp(5.0f + 0.8f * std::fabs(seen.speedKmh) / 3.6f, nearest, 17.0f);
    const Vec3 aim = line.PointAt(line.at + lookAhead);
    const Vec3 ahead = Local(seen.position, seen.forward, aim);
    const float aimDegrees = std::atan2(ahead.x, ahead.z) * eng::math::kRad2Deg;
    if (turn_ == Turn::None && std::fabs(aimDegrees) > 100 && remaining_ > arriveDistance * 3) {
        turn_ = Turn::Back;
        turnFrom_ = seen.position;
    }
    const float wheel = WheelFor(seen, aim);
    // Pressing on and going nowhere: up against a kerb, a wall or a car.
    // Turning round it creeps anyway, so there grinding along a kerb counts too.
    const bool turning = turn_ == Turn::Back || turn_ == Turn::Forward;
    const bool pushing = seen.reversing ? pressed_[Down] : pressed_[Up];
    const float crawl = turning ? 2.5f : 1.0f;
    stuckSeconds_ =
        pushing && std::fabs(seen.speedKmh) < crawl ? stuckSeconds_ + eng::Time::deltaTime() : 0;
    if (turning && stuckSeconds_ > 3) {
        // Turning round, one end has met the kerb: the other way now.
        turn_ = turn_ == Turn::Back ? Turn::Forward : Turn::Back;
        turnFrom_ = seen.position;
        stuckSeconds_ = 0;
    }
    if (turn_ == Turn::None && stuckSeconds_ > 2.5f) {
        // Back out a few metres with the wheels the other way, as a player would, then drive on.
        turn_ = Turn::Unstick;
        turnFrom_ = seen.position;
        turnTime_ = 0;
        unstickSide_ = wheel > 0 ? 1.0f : -1.0f;
    }
    if (turn_ == Turn::Unstick) return BackOut(seen);
    if (turn_ != Turn::None) return TurnRound(seen, aimDegrees);
    if (seen.reversing) {
        // Left in reverse: Up brakes it and then engages the forward gear.
        keys[Up] = true;
        return keys;
    }
    Steer(keys, wheel);
    Pace(keys, seen.speedKmh, desired);
    return keys;
}

void KeyPilot::Apply(const Keys& keys) {
    eng::InputSystem* input = eng::Input::System();
    const float now = eng::Time::time();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] == pressed_[k]) continue;
        // A finger presses and lets go so fast and no faster, whatever the frame rate.
        if (now - changedAt_[k] < shortestPress) continue;
        changedAt_[k] = now;
        pressed_[k] = keys[k];
        if (input) input->QueueKey(kCodes[k], keys[k]);
    }
}

KeyPilot* AttachKeyPilot(eng::Scene& scene) {
    auto* line = FindRouteLine(scene);
    eng::GameObject* tagged = scene.FindWithTag("Player");
    pkg::vehicle::VehicleController* car = nullptr;
    for (eng::Transform* t = tagged ? tagged->transform() : nullptr; t && !car; t = t->parent())
        car = t->gameObject()->GetComponent<pkg::vehicle::VehicleController>();
    if (!line || !car) return nullptr;
    auto* pilot = car->gameObject()->AddComponent<KeyPilot>();
    pilot->route = line;
    pilot->vehicle = car;
    return pilot;
}

}  // namespace app
