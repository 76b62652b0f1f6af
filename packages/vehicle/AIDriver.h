#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "packages/vehicle/PathPilot.h"

namespace pkg::vehicle {

class VehicleController;
class WaypointContainer;

/// Drives the vehicle controller on its object around a waypoint container: keeps a target
/// speed, slows for corners and brakes for anything on `obstacleLayers` that a box cast finds
/// ahead within its stopping distance. Switch it off and the vehicle coasts with released pedals.
class AIDriver : public eng::Behaviour {
public:
    float targetSpeedKmh = 40;
    float cornerSpeedKmh = 15;
    float reachDistance = 7;
    eng::LayerMask obstacleLayers = eng::kAllLayers;
    float obstacleMargin = 4;  // metres kept free beyond the stopping distance

    /// Follow `path`, heading first for waypoint `index`.
    void SetPath(WaypointContainer* path, int index);
    WaypointContainer* path() const;
    /// The waypoint it is heading to.
    int currentWaypoint() const { return pilot_.current; }
    void SetCurrentWaypoint(int index);
    /// Waypoints reached since the path was set.
    int waypointsPassed() const { return pilot_.passed; }
    /// Whether the last step found something in the way.
    bool obstacleAhead() const { return obstacle_; }

    void FixedUpdate() override;

protected:
    void OnDisable() override;

private:
    bool ObstacleAhead(const VehicleController& car) const;
    PathPilot pilot_;
    bool obstacle_ = false;
};

}  // namespace pkg::vehicle
