/*
 * Feeds the pilot's inputs to the vehicle controller on each physics step. Once enough waypoints
 * are passed, it holds both brakes instead. Enabling only clears a flag, and setup waits for the
 * first step that finds a controller and a non-empty path.
 */
#include "packages/vehicle/SelfDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/Waypoints.h"

namespace pkg::vehicle {

void SelfDrive::OnEnable() {
    started_ = false;
}

void SelfDrive::FixedUpdate() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    WaypointContainer* p = path.Get();
    if (!car || !p || p->count() == 0) return;
    car->externalControl = true;
    if (!started_) {
        // Starts where it stands, so a lap ends back at the same waypoint.
        started_ = true;
        finished_ = false;
        pilot_.container = p;
        pilot_.passed = 0;
        pilot_.current = pilot_.FirstAhead(*car);
        startTime_ = eng::Time::time();
    }
    if (finished_) {
        car->SetInputs(DriverInputs{0, 1, 0, 1});
        return;
    }
    pilot_.targetSpeedKmh = targetSpeedKmh;
    pilot_.cornerSpeedKmh = cornerSpeedKmh;
    car->SetInputs(pilot_.Drive(*car));
    // The count runs across laps: 2 laps of a 10-waypoint path end at 20 passed.
    if (pilot_.passed >= laps * p->count()) {
        finished_ = true;
        lapTime_ = eng::Time::time() - startTime_;
        car->SetInputs(DriverInputs{0, 1, 0, 1});
        // Comes last, so the callback can already read finished() and lapTime().
        if (onFinished) onFinished(*this);
    }
}

void SelfDrive::OnDisable() {
    if (auto* car = gameObject()->GetComponent<VehicleController>()) {
        car->SetInputs(DriverInputs{});
        car->externalControl = false;
    }
}

}  // namespace pkg::vehicle
