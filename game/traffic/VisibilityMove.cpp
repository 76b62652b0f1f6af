#include "game/traffic/VisibilityMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/LoopStep.h"
#include "packages/vehicle/AIDriver.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/Waypoints.h"

pkg::vehicle::WaypointContainer* VisibilityMove::Loop() const {
    return driver ? driver->path() : nullptr;
}

void VisibilityMove::Start() {
    if (driver) driver->SetEnabled(false);
    if (controller) controller->SetEnabled(false);
    StartMover();
    // Until this is set OnEnable starts nothing, which leaves the first slide to Start.
    started_ = true;
}

void VisibilityMove::OnEnable() {
    // Each placement starts like the first: sliding until a camera sees the car, which hands it
    // to its driver at once when it is placed in view.
    if (started_) StartMover();
}

void VisibilityMove::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Tab) && moverRunning()) HandBack(true);
    if (eng::Input::GetKeyDown(eng::KeyCode::LeftControl) && !moverRunning()) {
        if (_rb) _tempVelocity = _rb->velocity();
        StartMover();
    }
}

void VisibilityMove::OnBecameInvisible() {
    // Read before the slide starts, since the routine makes the body kinematic.
    if (_rb) _tempVelocity = _rb->velocity();
    if (!moverRunning()) StartMover();
}

void VisibilityMove::OnBecameVisible() {
    if (!moverRunning()) return;
    HandBack(false);
    // The velocity goes in after HandBack has made the body dynamic again.
    if (_rb) _rb->SetVelocity(_tempVelocity);
}

void VisibilityMove::OnDisable() {
    // A car switched off in mid-slide must come back driven, not frozen kinematic; its next
    // placement decides again whether it is seen.
    StopMover();
    if (_rb) _rb->SetKinematic(false);
    if (controller) controller->SetEnabled(true);
    if (driver) driver->SetEnabled(true);
}

// Stopping the old routine first keeps two slides from moving the same car.
void VisibilityMove::StartMover() {
    StopMover();
    mover_ = StartRoutine(IEWayPointMover());
}

void VisibilityMove::StopMover() {
    if (!mover_) return;
    if (IsRoutineRunning(mover_)) eng::log::Info("Stopping IEWayPointMover");
    StopRoutine(mover_);
    mover_ = {};
}

void VisibilityMove::HandBack(bool moveBackByOffset) {
    if (_rb) _rb->SetKinematic(false);
    if (controller) controller->SetEnabled(true);
    if (driver) {
        driver->SetEnabled(true);
        driver->SetCurrentWaypoint(_currentPoint);
    }
    if (moveBackByOffset) transform()->SetPosition(transform()->position() - _offset);
    if (auto* loop = Loop())
        if (eng::Transform* p = loop->At(_currentPoint)) FaceYawToward(*transform(), p->position());
    StopMover();
}

eng::Routine VisibilityMove::IEWayPointMover() {
    eng::log::Info("Starting IEWayPointMover");
    if (_rb) _rb->SetKinematic(true);
    if (driver) _currentPoint = driver->currentWaypoint();
    co_await eng::WaitForSeconds{0.2f};
    if (driver) _currentPoint = driver->currentWaypoint();
    if (driver) driver->SetEnabled(false);
    if (controller) controller->SetEnabled(false);
    co_await eng::WaitForSeconds{_delay};
    float last = eng::Time::time();
    for (;;) {
        pkg::vehicle::WaypointContainer* loop = Loop();
        if (!loop || loop->count() == 0) co_return;
        _currentPoint = loop->Wrap(_currentPoint);
        const eng::Vec3 waypoint = loop->At(_currentPoint)->position();
        // Each step covers the time since the last one, so the slide keeps its speed whatever
        // the frame rate and the pause between steps.
        const float now = eng::Time::time();
        const float stepLength = _speed * (now - last);
        last = now;
        if (StepTowardPoint(*transform(), waypoint, _offset, stepLength, distanceTreshold))
            _currentPoint = loop->Wrap(_currentPoint + 1);
        co_await eng::NextFrame{};
        co_await eng::WaitForSeconds{_delay};
    }
}
