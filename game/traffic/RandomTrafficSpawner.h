#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace pkg::vehicle {
class Waypoint;
}

namespace eng {
class Transform;
}
class TrafficSpawner;

/// Keeps the traffic pool around the bus: at start and then every `_longDelay` seconds, but only
/// while no traffic car is within `_AIFinderRadius` of the bus (re-checked every `_shortDelay`
/// seconds until it is clear), it switches every car off and puts cars on the lane waypoints
/// nearest four probe points fixed to the bus.
class RandomTrafficSpawner : public eng::Behaviour {
public:
    eng::Vec3 _offset1{0}, _offset2{0}, _offset3{0}, _offset4{0};
    float _longDelay = 10;
    float _shortDelay = 5;
    float _pointsFinderRadius = 100;
    float _AIFinderRadius = 100;
    TrafficSpawner* _trafficSpawner = nullptr;
    eng::Transform* _playerTransform = nullptr;
    eng::LayerMask _wayPointLayer1 = 0, _wayPointLayer2 = 0;
    eng::LayerMask _Ailayer = 0;
    /// Cars put on each probe's loop, spread evenly round it (one gives the plain four-car pass).
    int carsPerPoint = 1;
    /// No car is put closer than this to the bus (metres), nor this close to another car.
    float clearOfBus = 25;
    float clearOfCars = 10;

    /// One respawn pass.
    void FindnNearestPoints();
    /// Number of cars placed by the last pass.
    int placedLastPass() const { return placed_; }

    void Start() override;
    void Update() override;

private:
    eng::Routine IETrafficSpawnTimer();
    eng::Routine IETimerCompeletedButTrafficNear();
    bool TrafficNearBus() const;
    bool FreeSpot(eng::Vec3 p) const;
    pkg::vehicle::Waypoint* NearestWaypoint(eng::Vec3 probe, float radius, eng::LayerMask layers);
    eng::RoutineHandle spawnTimer_, nearTimer_;
    /// The city's waypoints, found once: they never move.
    std::vector<eng::Ref<pkg::vehicle::Waypoint>> waypoints_;
    bool foundWaypoints_ = false;
    int placed_ = 0;
};
