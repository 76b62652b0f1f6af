#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autopilot/PlayerBus.h"
#include "app/autopilot/TerminalPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Layers.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

namespace {

using eng::Vec3;
using pkg::vehicle::DriverInputs;

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void Autopilot::OnEnable() {
    if (auto* car = vehicle.Get()) car->externalControl = true;
}

void Autopilot::OnDisable() {
    if (auto* car = vehicle.Get()) {
        car->SetInputs({});
        car->externalControl = false;
    }
}

bool BusHeldByGame(const pkg::vehicle::VehicleController& car) {
    const eng::Rigidbody* body = car.body();
    if (!body) return false;
    const auto c = body->constraints();
    using eng::RigidbodyConstraints;
    return body->isKinematic() || eng::HasFlag(c, RigidbodyConstraints::FreezePositionX) ||
           eng::HasFlag(c, RigidbodyConstraints::FreezePositionZ);
}

bool Autopilot::BusHeld() const {
    const auto* car = vehicle.Get();
    return car && BusHeldByGame(*car);
}

bool Autopilot::LineIsCurrent() {
    return plan_.Current(route.Get());
}

void Autopilot::Arrive() {
    state_ = State::Arrived;
    if (arrivedFor_ == plan_.target()) return;
    arrivedFor_ = plan_.target();
    ++reached_;
    lastReachedTime_ = eng::Time::time();
    if (onReachedTarget) onReachedTarget(*this);
}

void Autopilot::BeginTurn(Turn phase) {
    turn_ = phase;
    turnFrom_ = vehicle->transform()->position();
    turnTime_ = 0;
    vehicle->SetDirection(phase == Turn::Back ? pkg::vehicle::DriveDirection::Reverse
                                              : pkg::vehicle::DriveDirection::Forward);
}

bool Autopilot::OnRoad(Vec3 local, float reach) const {
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    if (!mesh) return true;
    const eng::Transform* bus = vehicle->transform();
    const eng::NavMeshHit ground = mesh->SamplePosition(bus->position(), 4);
    if (!ground.hit) return true;
    Vec3 p = bus->TransformPoint(local);
    p.y = ground.position.y;
    return mesh->SamplePosition(p, reach).hit;
}

bool Autopilot::NearKerb(bool front) const {
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    if (!mesh) return false;
    // The mesh stays about the agent radius and a cell away from the kerbs; a corner that far
    // from it is at the kerb, so turn back half a metre before.
    const eng::NavMeshSettings& s = mesh->settings();
    const float reach = s.agentRadius + s.cellSize - 0.5f;
    const float z = front ? halfLength : -halfLength;
    return !OnRoad({-halfWidth, 0, z}, reach) || !OnRoad({halfWidth, 0, z}, reach);
}

float Autopilot::KeepToStreet(float speed) const {
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    const eng::Transform* bus = vehicle->transform();
    if (!mesh) return 0;
    // Head for the road's nearest point some way straight ahead: it follows the street.
    const eng::NavMeshHit ahead = mesh->SamplePosition(bus->TransformPoint({0, 0, 14}), 6);
    if (!ahead.hit) return 0;
    return PursuitSteer(ahead.position, speed);
}

bool Autopilot::RoomToTurn(float aim, float along) const {
    // Backing away from the line swings the rear to the side opposite the line: a side street
    // there takes it.
    const float side = aim > 0 ? -1.0f : 1.0f;
    return OnRoad({side * 8, 0, along}, 1.0f);
}

DriverInputs Autopilot::TurnRound(float aim, float speed) {
    DriverInputs in;
    turnTime_ += eng::Time::fixedDeltaTime();
    const float moved = glm::distance(Flat(vehicle->transform()->position()), Flat(turnFrom_));
    const bool stuck = turnTime_ > 2.0f && std::fabs(speed) < 0.5f;
    const float side = aim > 0 ? 1.0f : -1.0f;
    // Each leg starts from rest: first stop the roll left over from the last one.
    const bool rollingOn =
        (turn_ == Turn::Back && speed > 0.5f) || (turn_ == Turn::Forward && speed < -0.5f);
    if (rollingOn) {
        turnFrom_ = vehicle->transform()->position();
        turnTime_ = 0;
        // In reverse the throttle pedal brakes.
        (turn_ == Turn::Back ? in.throttle : in.brake) = 1;
        in.steer = turn_ == Turn::Back ? -side : side;
        return in;
    }
    switch (turn_) {
        case Turn::Seek:
            // A street is too narrow to turn a bus in: go on to the next junction.
            {
                // Slow down where the side street is coming up.
                const float pace = RoomToTurn(aim, 7) ? 8.0f : 20.0f;
                in.throttle = speed < pace ? 0.4f : 0.0f;
                in.brake = speed > pace + 3 ? 0.5f : 0.0f;
            }
            in.steer = KeepToStreet(speed);
            if (std::fabs(aim) < 60)
                turn_ = Turn::None;
            else if (RoomToTurn(aim) || !OnRoad({0, 0, halfLength + 2}, 2.5f) || stuck ||
                     moved > 250)
                BeginTurn(Turn::Back);
            break;
        case Turn::Back:
            // In reverse the brake pedal drives backward.
            in.brake = std::fabs(speed) < 5 ? 0.5f : 0.0f;
            in.steer = -side;
            // Each leg goes at least a metre, so a bus with both ends by a kerb still turns.
            if (moved > 9 || std::fabs(aim) < 60 || stuck || (moved > 1 && NearKerb(false)))
                BeginTurn(Turn::Forward);
            break;
        case Turn::Forward:
            in.throttle = speed < 7 ? 0.45f : 0.0f;
            in.steer = side;
            if (std::fabs(aim) < 25)
                turn_ = Turn::None;
            else if ((moved > 1 && NearKerb(true)) ||
                     ((moved > 12 || stuck) && std::fabs(aim) > 80))
                BeginTurn(Turn::Back);
            break;
        case Turn::None:
            break;
    }
    return in;
}

float Autopilot::PursuitSteer(Vec3 point, float speed) const {
    const pkg::vehicle::VehicleController& car = *vehicle;
    const eng::Transform* bus = car.transform();
    // Pure pursuit from the rear axle: the arc through the point gives the wheel angle.
    Vec3 local = bus->InverseTransformPoint(Vec3(point.x, bus->position().y, point.z));
    local.z += rearAxleBack;
    const float distance = std::max(1.0f, std::hypot(local.x, local.z));
    const float alpha = std::atan2(local.x, local.z);
    const float wheelAngle =
        std::atan(2 * wheelbase * std::sin(alpha) / distance) * eng::math::kRad2Deg;
    const float speedFactor =
        std::clamp(std::fabs(speed) / std::max(1.0f, car.maxSpeedKmh), 0.0f, 1.0f);
    const float lock =
        car.maxSteerAngle + (car.highSpeedSteerAngle - car.maxSteerAngle) * speedFactor;
    return std::clamp(wheelAngle / std::max(1.0f, lock), -1.0f, 1.0f);
}

DriverInputs Autopilot::Drive(const std::vector<Vec3>& points) {
    const pkg::vehicle::VehicleController& car = *vehicle;
    const eng::Transform* bus = car.transform();
    RouteLine line(points);
    line.Locate(bus->position());
    remaining_ = std::max(0.0f, line.length() - line.at);
    const float speed = car.speedKmh();

    const float desired =
        RoutePace(line, remaining_, cruiseKmh, cornerKmh, comfortableDecel, arriveDistance);
    desiredKmh_ = std::min(desired, StopPace()) * 3.6f;

    // Steering: pure pursuit from the rear axle toward a point a little way along the line.
    const float lookAhead = std::clamp(4.0f + 0.8f * std::fabs(speed) / 3.6f, 7.0f, 16.0f);
    const Vec3 aim = KeepRight(line, line.at + lookAhead, laneOffset);
    const eng::Vec3 ahead = bus->InverseTransformPoint(Vec3(aim.x, bus->position().y, aim.z));
    const float aimDegrees = std::atan2(ahead.x, ahead.z) * eng::math::kRad2Deg;
    if (turn_ == Turn::None && std::fabs(aimDegrees) > 100 && remaining_ > arriveDistance * 3)
        BeginTurn(RoomToTurn(aimDegrees) ? Turn::Back : Turn::Seek);
    if (turn_ != Turn::None) return TurnRound(aimDegrees, speed);
    DriverInputs in;
    in.steer = PursuitSteer(aim, speed);
    const float error = desiredKmh_ - speed;
    // The bus's engine drags as soon as the pedal lifts, so the pedal follows the error closely
    // or the bus settles well under its pace.
    in.throttle = std::clamp(error / 1.5f, 0.0f, 1.0f);
    in.brake = error < -1.5f ? std::clamp(-error / 8.0f, 0.1f, 1.0f) : 0.0f;
    if (desiredKmh_ < 1.0f && std::fabs(speed) < 3.0f) {
        in.throttle = 0;
        in.brake = 1;
    }
    return in;
}

float Autopilot::StopPace() const {
    float pace = std::numeric_limits<float>::max();
    for (const auto& stopAt : stopsAhead) {
        const float metres = stopAt ? stopAt() : -1;
        if (metres < 0) continue;
        // Braking evenly to stand half a metre short of the mark.
        pace = std::min(pace, std::sqrt(2 * comfortableDecel * std::max(0.0f, metres - 0.5f)));
    }
    return pace;
}

void Autopilot::FixedUpdate() {
    pkg::vehicle::VehicleController* car = vehicle.Get();
    if (!car) return;
    car->externalControl = true;
    DriverInputs stop;
    stop.brake = 1;
    if (BusHeld()) {
        state_ = State::Held;
        heldSeconds_ += eng::Time::fixedDeltaTime();
        car->SetInputs(stop);
        return;
    }
    if (!LineIsCurrent()) {
        state_ = State::NoRoute;
        car->SetInputs(stop);
        return;
    }
    plan_.Update(route->linePoints(), car->transform()->position());
    DriverInputs in = Drive(plan_.points());
    GiveWay(in);
    WalkingPaceNearPeople(in);
    car->SetInputs(in);
    if (remaining_ <= arriveDistance && std::fabs(car->speedKmh()) < 1.5f)
        Arrive();
    else if (arrivedFor_ != plan_.target() || remaining_ > arriveDistance * 2)
        state_ = State::Driving;
}

bool CarInTheWay(eng::Vec3 local, eng::Vec3 localForward, float speed, float busHalfWidth) {
    // Oncoming traffic keeps to its own lane, on the bus's left: meeting it is no reason to stop.
    if (localForward.z < -0.5f && local.x < -0.5f) return false;
    // A car standing at the side of the road (parked, or pulled over) is passed if the bus has
    // room beside it. How far it reaches toward the bus's path depends on how it stands: a car
    // nosing out of a side street reaches in by half its length.
    constexpr float kCarHalfWidth = 1.0f, kCarHalfLength = 2.3f;
    const float reach =
        std::fabs(localForward.x) * kCarHalfLength + std::fabs(localForward.z) * kCarHalfWidth;
    if (std::fabs(speed) < 0.5f && std::fabs(local.x) - reach > busHalfWidth + 0.1f) return false;
    return true;
}

int Autopilot::ThingAhead(float reach, float steer) const {
    const pkg::vehicle::VehicleController& car = *vehicle;
    const eng::Transform* bus = car.transform();
    // A slab as wide as the bus with a margin, from its nose out to `reach`, turned a little
    // into the bend it steers; the nearest thing in it that blocks the way decides.
    const eng::Quat turn = eng::math::Euler(0, steer * 25.0f, 0);
    const eng::Quat facing = bus->rotation() * turn;
    const Vec3 dir = facing * Vec3(0, 0, 1);
    const Vec3 nose = bus->TransformPoint({0, 1.2f, halfLength - 0.5f});
    const Vec3 half(halfWidth + 0.4f, 0.9f, reach / 2);
    int found = 0;
    float nearest = INFINITY;
    for (eng::Collider* c : eng::Physics::OverlapBox(nose + dir * (reach / 2), half, facing,
                                                     yieldLayers, eng::QueryTriggers::Collide)) {
        const eng::Rigidbody* body = c->attachedRigidbody();
        if (body == car.body()) continue;
        const eng::GameObject* go = c->gameObject();
        const Vec3 local = bus->InverseTransformPoint(c->transform()->position());
        if (local.z >= nearest) continue;
        int kind = 0;
        if (go->CompareTag("Pedestrian")) {
            kind = 2;
        } else if (go->CompareTag("AI")) {
            const Vec3 forward = bus->InverseTransformDirection(c->transform()->forward());
            const float speed = body ? glm::length(body->velocity()) : 0.0f;
            // One going the bus's way is a queue to wait in, never to push.
            if (CarInTheWay(local, forward, speed, halfWidth)) kind = forward.z > 0.7f ? 3 : 1;
        }
        if (kind) {
            found = kind;
            nearest = local.z;
        }
    }
    return found;
}

void Autopilot::GiveWay(DriverInputs& in) {
    yielding_ = false;
    if (!yieldLayers || turn_ != Turn::None) return;
    const float dt = eng::Time::fixedDeltaTime();
    const float v = std::max(0.0f, vehicle->speedKmh() / 3.6f);
    const float reach = v * v / (2 * 2.5f) + yieldMargin;
    const int ahead = ThingAhead(reach, in.steer);
    edgingOn_ = std::max(0.0f, edgingOn_ - dt);
    // Edging on is for a car across or against the bus's way, which may be waiting for the bus.
    if (ahead == 0 || (ahead == 1 && edgingOn_ > 0)) {
        blockedByCar_ = 0;
        if (edgingOn_ > 0) in.throttle = std::min(in.throttle, v < 2 ? 0.3f : 0.0f);
        return;
    }
    yielding_ = true;
    (ahead == 2 ? pedestrianWait_ : carWait_) += dt;
    in.throttle = 0;
    in.brake = std::max(in.brake, v > 0.5f ? 0.8f : 1.0f);
    if (ahead == 1 && v < 0.5f && (blockedByCar_ += dt) > patience) {
        blockedByCar_ = 0;
        edgingOn_ = 4;
        ++edged_;
    }
}

bool PedestrianNear(const eng::Transform& bus, eng::Vec3 half) {
    for (eng::Collider* c :
         eng::Physics::OverlapBox(bus.TransformPoint({0, 1.2f, 0}), half, bus.rotation(),
                                  layers::Mask(layers::Pedestrian), eng::QueryTriggers::Collide))
        if (c->gameObject()->CompareTag("Pedestrian")) return true;
    return false;
}

bool Autopilot::PedestrianClose() const {
    return PedestrianNear(*vehicle->transform(), {halfWidth + pedestrianRoomBeside, 1.2f,
                                                  halfLength + pedestrianRoomAhead});
}

void Autopilot::WalkingPaceNearPeople(DriverInputs& in) {
    if (!(yieldLayers & layers::Mask(layers::Pedestrian)) || !PedestrianClose()) return;
    const float speed = vehicle->speedKmh();
    // In reverse the throttle pedal brakes and the brake pedal drives.
    const bool backing = vehicle->direction() == pkg::vehicle::DriveDirection::Reverse;
    float& drive = backing ? in.brake : in.throttle;
    float& stop = backing ? in.throttle : in.brake;
    pedestrianWait_ += eng::Time::fixedDeltaTime();
    if (std::fabs(speed) >= walkingPaceKmh) {
        drive = 0;
        stop = std::max(stop, 0.6f);
    } else {
        drive = std::min(drive, 0.3f);
    }
}

void Autopilot::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("AI")) return;
    ++carHits_;
    eng::log::Info("autopilot: hit a car at {:.1f} s", eng::Time::time());
}

void Autopilot::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject()->CompareTag("Pedestrian")) return;
    // A touch at walking pace only stops the walker; from 1 m/s on it is knocked down.
    const eng::Rigidbody* body = vehicle ? vehicle->body() : nullptr;
    if (!body || glm::length(body->velocityBeforeStep()) < 1.0f) return;
    ++pedestrianHits_;
    eng::log::Info("autopilot: hit a pedestrian at {:.1f} s", eng::Time::time());
}

PathRenderer* FindRouteLine(eng::Scene& scene) {
    // The level's route line is its route controller's: searching the whole city for it cost
    // the first frames of every level 1 ms a search. The search stays for a scene without one.
    if (LevelsManager::ins && LevelsManager::ins->pathRenderer)
        return LevelsManager::ins->pathRenderer.Get();
    return scene.FindObjectOfType<PathRenderer>(true);
}

Autopilot* AttachAutopilot(eng::Scene& scene) {
    const PlayerBus bus = FindPlayerBus(scene);
    if (!bus) return nullptr;
    auto* pilot = bus.vehicle->gameObject()->AddComponent<Autopilot>();
    pilot->route = bus.route;
    pilot->vehicle = bus.vehicle;
    pilot->yieldLayers = layers::Mask(layers::Traffic) | layers::Mask(layers::Pedestrian);
    bus.vehicle->externalControl = true;
    // Terminals need no driving of their own (their cut-scenes hold the bus and hand it back);
    // this only says what happened there.
    AttachTerminalPilot(scene);
    return pilot;
}

const char* ToString(Autopilot::State state) {
    switch (state) {
        case Autopilot::State::NoRoute:
            return "no route";
        case Autopilot::State::Driving:
            return "driving";
        case Autopilot::State::Held:
            return "held";
        case Autopilot::State::Arrived:
            return "arrived";
    }
    return "?";
}

}  // namespace app
