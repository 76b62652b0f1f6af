/*
 * Drives a car along waypoints by feeding inputs to the VehicleController on the same object. Each
 * FixedUpdate copies the public settings into pilot_, asks it for steering and pedals, and
 * replaces the pedals with full braking when ObstacleAhead reports a hit; the steering is kept.
 * Until SetPath supplies a container with waypoints, the pilot just brakes.
 */
#include "packages/vehicle/AIDriver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/Waypoints.h"

namespace pkg::vehicle {

void AIDriver::SetPath(WaypointContainer* path, int index) {
    pilot_.container = path;
    pilot_.passed = 0;
    SetCurrentWaypoint(index);
}

WaypointContainer* AIDriver::path() const {
    return pilot_.container.Get();
}

void AIDriver::SetCurrentWaypoint(int index) {
    const WaypointContainer* p = pilot_.container.Get();
    // Without a path there is no count to wrap by, so the index is kept as given.
    pilot_.current = p ? p->Wrap(index) : index;
}

bool AIDriver::ObstacleAhead(const VehicleController& car) const {
    // The sensor is a thin slab as wide as the car, swept forward from just past its nose.
    eng::Vec3 half(0.9f, 0.4f, 0.1f);
    float nose = 2.5f;
    float sensorY = 0.8f;
    for (const eng::BoxCollider* box : car.gameObject()->GetComponents<eng::BoxCollider>()) {
        if (box->isTrigger()) continue;
        half.x = box->size().x * 0.45f;
        // The front face of the box plus 0.3 m, so the sweep starts clear of the car's own
        // collider.
        nose = box->center().z + box->size().z * 0.5f + 0.3f;
        sensorY = box->center().y;
        break;
    }
    const eng::Transform* t = car.transform();
    const float v = std::max(0.0f, car.speedKmh() / 3.6f);
    // Stopping distance at 4 m/s² plus the margin: 36 km/h is 10 m/s, giving 100 / 8 = 12.5 m, and
    // 16.5 m with the default margin.
    const float reach = v * v / (2 * 4.0f) + obstacleMargin;
    const eng::Vec3 origin = t->TransformPoint({0, sensorY, nose});
    eng::RaycastHit hit;
    if (!eng::Physics::BoxCast(origin, half, t->forward(), hit, t->rotation(), reach,
                               obstacleLayers, eng::QueryTriggers::Ignore))
        return false;
    const eng::Rigidbody* own = car.body();
    // A hit on the car's own body is not an obstacle.
    return !own || hit.rigidbody() != own;
}

void AIDriver::FixedUpdate() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car) return;
    car->externalControl = true;
    pilot_.targetSpeedKmh = targetSpeedKmh;
    pilot_.cornerSpeedKmh = cornerSpeedKmh;
    pilot_.reachDistance = reachDistance;
    DriverInputs in = pilot_.Drive(*car);
    obstacle_ = ObstacleAhead(*car);
    if (obstacle_) {
        in.throttle = 0;
        in.brake = 1;
    }
    car->SetInputs(in);
}

void AIDriver::OnDisable() {
    // Pedals released; the controller stays under outside control so the player's keys never
    // drive a traffic car.
    if (auto* car = gameObject()->GetComponent<VehicleController>()) car->SetInputs(DriverInputs{});
    obstacle_ = false;
}

}  // namespace pkg::vehicle
