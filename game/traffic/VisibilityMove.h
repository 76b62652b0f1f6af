#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Rigidbody;
}
namespace pkg::vehicle {
class AIDriver;
class VehicleController;
class WaypointContainer;
}  // namespace pkg::vehicle

/// On a traffic car: while no camera sees it, the car's driver and controller are off and it
/// slides kinematically from waypoint to waypoint along the loop its driver follows; when it is
/// seen again the driver takes over toward the waypoint the slide had reached, at the velocity
/// the car had when it left the view.
class VisibilityMove : public eng::Behaviour {
public:
    pkg::vehicle::AIDriver* driver = nullptr;
    pkg::vehicle::VehicleController* controller = nullptr;
    eng::Rigidbody* _rb = nullptr;
    float _speed = 9;            // m/s
    float _delay = 0.1f;         // s between slide steps
    float distanceTreshold = 4;  // m²
    eng::Vec3 _offset{0};
    eng::Vec3 _tempVelocity{0};
    int _currentPoint = 0;

    bool moverRunning() const { return IsRoutineRunning(mover_); }

    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The loop the car is on now: each respawn puts the driver on another one.
    pkg::vehicle::WaypointContainer* Loop() const;
    void StartMover();
    void StopMover();
    void HandBack(bool moveBackByOffset);
    eng::Routine IEWayPointMover();
    eng::RoutineHandle mover_;
    bool started_ = false;
};
