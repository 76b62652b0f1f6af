#pragma once
#include "engine/core/Ref.h"
#include "packages/vehicle/VehicleInput.h"

namespace pkg::vehicle {

class VehicleController;
class WaypointContainer;

/// Steers a vehicle along a waypoint container and picks its speed: it heads for the current
/// waypoint, moves on when it is near it, and slows down in time for sharp corners ahead.
/// Plain state shared by the AI driver and self-drive.
class PathPilot {
public:
    eng::Ref<WaypointContainer> container;
    int current = 0;          // index of the waypoint it heads to
    int passed = 0;           // waypoints reached since the path was set
    float reachDistance = 7;  // metres
    float targetSpeedKmh = 40;
    float cornerSpeedKmh = 15;      // the slowest it takes any corner
    float maxLateralAccel = 2.5f;   // m/s² of sideways pull it allows in a bend
    float comfortableDecel = 1.8f;  // m/s² it plans its slowing with

    /// Pedals and steering for this step; advances `current` when the waypoint is reached.
    DriverInputs Drive(const VehicleController& car);
    /// The speed it wants now, km/h.
    float DesiredSpeedKmh(const VehicleController& car) const;
    /// Index of the first waypoint ahead of the car, for starting on a path mid-way.
    int FirstAhead(const VehicleController& car) const;

private:
    void Advance(const VehicleController& car);
    /// Fastest speed through waypoint `index`, m/s, from the bend's radius.
    float CornerSpeed(int index) const;
};

}  // namespace pkg::vehicle
