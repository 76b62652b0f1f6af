/*
 * Turns waypoints into steering and pedals. Drive first lets Advance move current on, then steers
 * by the angle to that waypoint and sets the pedals from the gap between the car's speed and
 * DesiredSpeedKmh. That speed is the lowest that the next four waypoints allow, each judged by
 * CornerSpeed and by the distance left to slow down.
 */
#include "packages/vehicle/PathPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/Waypoints.h"

namespace pkg::vehicle {

namespace {
eng::Vec3 Flat(eng::Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

void PathPilot::Advance(const VehicleController& car) {
    const WaypointContainer* path = container.Get();
    if (!path || path->count() == 0) return;
    // At most one waypoint per step, and never more than the whole loop.
    const eng::Transform* self = car.transform();
    const eng::Vec3 local = self->InverseTransformPoint(path->At(current)->position());
    const float d = glm::length(Flat(local));
    // Also move on when the point has slipped behind the vehicle close by (a wide corner).
    if (d < reachDistance || (local.z < 0 && d < reachDistance * 2.0f)) {
        current = path->Wrap(current + 1);
        ++passed;
    }
}

float PathPilot::CornerSpeed(int index) const {
    const WaypointContainer* path = container.Get();
    // Needs a container with at least three points, which DesiredSpeedKmh ensures. Indices go to
    // At unwrapped, so it has to accept -1 and values past the count.
    const eng::Vec3 a = Flat(path->At(index - 1)->position());
    const eng::Vec3 b = Flat(path->At(index)->position());
    const eng::Vec3 c = Flat(path->At(index + 1)->position());
    // Radius of the circle through the three points; a straight has none.
    const float twiceArea = glm::length(glm::cross(b - a, c - a));
    const float target = targetSpeedKmh / 3.6f;
    if (twiceArea < 1e-3f) return target;
    // The product of the sides over four times the area. For a right-angled corner with 10 m legs
    // that is 1414 / 200 = 7.07 m, which allows about 4.2 m/s, or 15 km/h.
    const float radius =
        glm::distance(a, b) * glm::distance(b, c) * glm::distance(c, a) / (2 * twiceArea);
    return std::clamp(std::sqrt(maxLateralAccel * radius), std::min(cornerSpeedKmh / 3.6f, target),
                      target);
}

float PathPilot::DesiredSpeedKmh(const VehicleController& car) const {
    const WaypointContainer* path = container.Get();
    // One or two waypoints form no bend, so the target speed stands; none at all means stop.
    if (!path || path->count() < 3) return path && path->count() ? targetSpeedKmh : 0;
    float desired = targetSpeedKmh;
    eng::Vec3 from = car.transform()->position();
    float distance = 0;
    // Look a few waypoints ahead and brake early enough to meet each corner at its speed.
    for (int k = 0; k < 4; ++k) {
        const int i = current + k;
        distance += glm::length(Flat(path->At(i)->position() - from));
        from = path->At(i)->position();
        const float v = CornerSpeed(i);
        // From v² + 2ad, with d ending at reachDistance, where Advance moves on. A 5 m/s corner 27
        // m away allows sqrt(25 + 3.6 * 20) = 9.8 m/s, about 35 km/h.
        const float allowed =
            std::sqrt(v * v + 2 * comfortableDecel * std::max(0.0f, distance - reachDistance)) *
            3.6f;
        desired = std::min(desired, allowed);
    }
    return desired;
}

DriverInputs PathPilot::Drive(const VehicleController& car) {
    DriverInputs in;
    const WaypointContainer* path = container.Get();
    if (!path || path->count() == 0) {
        // Without a path the car is held on the brakes.
        in.brake = 1;
        return in;
    }
    Advance(car);
    // Read after Advance, so the car already steers for the new waypoint.
    const eng::Vec3 local = car.transform()->InverseTransformPoint(path->At(current)->position());
    const float angle = std::atan2(local.x, local.z) * eng::math::kRad2Deg;
    const float speed = car.speedKmh();
    // Full lock is used once the angle reaches the car's steering lock; the floor of 1 avoids
    // dividing by zero.
    in.steer = std::clamp(angle / std::max(1.0f, car.steerLockDegrees()), -1.0f, 1.0f);
    const float error = DesiredSpeedKmh(car) - speed;
    in.throttle = std::clamp(error / 8.0f, 0.0f, 1.0f);
    // Up to 3 km/h too fast the car just coasts, so the pedals do not flicker around the wanted
    // speed; 6 km/h over gives half brake.
    in.brake = error < -3.0f ? std::clamp(-error / 12.0f, 0.0f, 1.0f) : 0.0f;
    return in;
}

int PathPilot::FirstAhead(const VehicleController& car) const {
    const WaypointContainer* path = container.Get();
    if (!path || path->count() == 0) return 0;
    const int nearest = path->Nearest(car.transform()->position());
    const eng::Vec3 local = car.transform()->InverseTransformPoint(path->At(nearest)->position());
    // If the nearest waypoint is level or behind, starting with the next avoids turning back.
    return local.z > 0 ? nearest : path->Wrap(nearest + 1);
}

}  // namespace pkg::vehicle
