/*
 * Moves a pool of cars to the lanes round the bus. Two routines take turns: the long timer runs a
 * respawn pass when no traffic is near, otherwise it hands over to the short timer, which polls
 * until the bus is alone, runs the pass and hands back. A pass turns four probe points into
 * nearest waypoints, filters spots through FreeSpot and asks the pool for a car at each. The pool
 * is emptied before each repeated pass, so that old cars neither block spots nor stay behind.
 */
#include "game/traffic/RandomTrafficSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/traffic/TrafficSpawner.h"
#include "packages/vehicle/Waypoints.h"

/// The waypoint nearest `probe` among those on `layers` whose trigger reaches within `radius` of
/// it: what a sphere overlap on the waypoint layers finds, read from the waypoints themselves
/// (a 100 m overlap visited every collider of the district, and ran at each respawn).
pkg::vehicle::Waypoint* RandomTrafficSpawner::NearestWaypoint(eng::Vec3 probe, float radius,
                                                              eng::LayerMask layers) {
    // A flag, not an empty list, marks the search as done, so a scene without waypoints is not
    // searched again on every pass.
    if (!foundWaypoints_) {
        foundWaypoints_ = true;
        for (auto* wp : gameObject()->scene()->FindObjectsOfType<pkg::vehicle::Waypoint>(true))
            waypoints_.emplace_back(wp);
    }
    pkg::vehicle::Waypoint* best = nullptr;
    float bestD = 0;
    for (const auto& ref : waypoints_) {
        pkg::vehicle::Waypoint* wp = ref.Get();
        // The caller needs the waypoint's loop, so one without a container is useless here. The
        // reference may also have gone null since the list was made.
        if (!wp || !wp->container() || !(layers & eng::LayerBit(wp->gameObject()->layer())))
            continue;
        const auto* trigger = wp->gameObject()->GetComponent<eng::SphereCollider>();
        if (!trigger || !trigger->isActiveAndEnabled()) continue;
        const eng::Vec3 d = wp->transform()->position() - probe;
        const float d2 = glm::dot(d, d);
        // Squared lengths are compared, which spares a root per waypoint. A radius of 100 and a
        // trigger of 0.6 reach 100.6 m; of two equally near waypoints the first in the list wins.
        const float reach = radius + trigger->radius();
        if (d2 > reach * reach || (best && d2 >= bestD)) continue;
        best = wp;
        bestD = d2;
    }
    return best;
}

void RandomTrafficSpawner::Start() {
    // The builder fills the pool with the scene; a spawner set up by hand fills it here.
    if (_trafficSpawner && !_trafficSpawner->HasCars())
        _trafficSpawner->InstantiateAllCars(*gameObject()->scene());
    FindnNearestPoints();
    spawnTimer_ = StartRoutine(IETrafficSpawnTimer());
}

// Tab forces a pass at once, without asking whether traffic is near; the running timer is not
// reset.
void RandomTrafficSpawner::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Tab) && _trafficSpawner) {
        _trafficSpawner->DisableAllCars();
        FindnNearestPoints();
    }
}

// Without a bus this reports no traffic. Trigger colliders are left out, so a car counts by its
// solid shape.
bool RandomTrafficSpawner::TrafficNearBus() const {
    if (!_playerTransform) return false;
    return !eng::Physics::OverlapSphere(_playerTransform->position(), _AIFinderRadius, _Ailayer,
                                        eng::QueryTriggers::Ignore)
                .empty();
}

// The distance to the bus is measured from its origin, while the car test is a sphere that solid
// traffic colliders must not touch.
bool RandomTrafficSpawner::FreeSpot(eng::Vec3 p) const {
    if (_playerTransform && glm::length(_playerTransform->position() - p) < clearOfBus)
        return false;
    return eng::Physics::OverlapSphere(p, clearOfCars, _Ailayer, eng::QueryTriggers::Ignore)
        .empty();
}

void RandomTrafficSpawner::FindnNearestPoints() {
    eng::log::Info("Spawning Cars");
    // Reset ahead of the early return, so a pass that cannot run reports zero cars.
    placed_ = 0;
    if (!_playerTransform || !_trafficSpawner) return;
    const std::array<eng::Vec3, 4> offsets{_offset1, _offset2, _offset3, _offset4};
    std::array<pkg::vehicle::Waypoint*, 4> found{};
    for (size_t i = 0; i < offsets.size(); ++i) {
        // The nearest waypoint is measured from the probe point itself (turned with the bus), so
        // a probe ahead of the bus finds the lane ahead whichever way the bus faces.
        const eng::Vec3 probe = _playerTransform->TransformPoint(offsets[i]);
        // Probes one and three search the first waypoint layer, two and four the second.
        found[i] = NearestWaypoint(probe, _pointsFinderRadius,
                                   i % 2 == 0 ? _wayPointLayer1 : _wayPointLayer2);
    }
    for (pkg::vehicle::Waypoint* wp : found) {
        if (!wp) continue;
        pkg::vehicle::WaypointContainer* loop = wp->container();
        const int count = loop->count();
        const int per = std::max(1, std::min(carsPerPoint, count));
        for (int k = 0; k < per; ++k) {
            // Spreads the cars from the nearest waypoint onward: 3 cars on a loop of 10 points
            // take steps 0, 3 and 6. A loop with fewer points than cars gets one car per point.
            const int at = loop->Wrap(wp->index() + k * count / per);
            eng::Transform* point = loop->At(at);
            if (!point || !FreeSpot(point->position())) continue;
            // The last argument is the index after the spawn point, wrapped: a car placed at point
            // 9 of 10 gets 0. An occupied spot is skipped, not replaced, so fewer cars than asked
            // for may appear.
            if (_trafficSpawner->SpawnAICar(point, loop, loop->Wrap(at + 1))) ++placed_;
        }
    }
}

// After starting the other routine this one must end, or two timers would run passes side by side.
eng::Routine RandomTrafficSpawner::IETrafficSpawnTimer() {
    for (;;) {
        co_await eng::WaitForSeconds{_longDelay};
        eng::log::Info("Checking after Long Delay");
        if (TrafficNearBus()) {
            nearTimer_ = StartRoutine(IETimerCompeletedButTrafficNear());
            spawnTimer_ = {};
            co_return;
        }
        if (_trafficSpawner) _trafficSpawner->DisableAllCars();
        FindnNearestPoints();
        co_await eng::NextFrame{};
    }
}

// Runs the pass itself as soon as the bus is alone, so the street is not left waiting for another
// long delay first.
eng::Routine RandomTrafficSpawner::IETimerCompeletedButTrafficNear() {
    for (;;) {
        co_await eng::WaitForSeconds{_shortDelay};
        eng::log::Info("Checking after short Delay");
        if (!TrafficNearBus()) {
            if (_trafficSpawner) _trafficSpawner->DisableAllCars();
            FindnNearestPoints();
            spawnTimer_ = StartRoutine(IETrafficSpawnTimer());
            nearTimer_ = {};
            co_return;
        }
        co_await eng::NextFrame{};
    }
}
