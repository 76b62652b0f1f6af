#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}
class PathRenderer;

namespace app {

/// A polyline on the ground with its lengths, and where the bus stands along it. Both drivers
/// (the autopilot and the key driver) read the route line through it.
struct RouteLine {
    std::vector<eng::Vec3> points;
    std::vector<float> along;  // metres from the first point to each point
    int segment = 0;           // the segment nearest to the bus
    float at = 0;              // metres from the first point to the bus's foot on the line

    explicit RouteLine(const std::vector<eng::Vec3>& world);
    float length() const { return along.empty() ? 0 : along.back(); }
    /// Finds the segment nearest to `p` and the foot of `p` on the line.
    void Locate(eng::Vec3 p);
    /// The point `distance` metres along the line from its start (clamped to the line).
    eng::Vec3 PointAt(float distance) const;
    /// Turn at corner `i` in degrees (0 = straight on).
    float TurnAt(size_t i) const;
    /// The whole bend around corner `i`: the turns of every corner within `window` metres
    /// (the mesh cuts a right-angle turn into a few shallower corners).
    float BendAt(size_t i, float window) const;
};

/// The speed to drive at now (m/s): cruise, slow enough in time for each bend ahead, and come
/// to rest at the end of the line.
float RoutePace(const RouteLine& line, float remaining, float cruiseKmh, float cornerKmh,
                float comfortableDecel, float arriveDistance);

/// The point `distance` metres along `line`, moved `laneOffset` metres right of the middle of
/// the road there (the line cuts across the street from corner to corner), as far as the road
/// goes; back onto the line over the last metres, where the stop or waypoint is.
eng::Vec3 KeepRight(const RouteLine& line, float distance, float laneOffset);

/// Which line a driver follows. The route line redraws its path now and then and switches to a
/// new target at each stop; this keeps one plan per target and knows when the line still shows
/// the way to the old target.
class RoutePlan {
public:
    /// True when the line shows the way to its current target and has points to follow. Until
    /// the line redraws after a change of target, it still leads to the old one: false.
    bool Current(const PathRenderer* line);
    /// Takes the line's newest path as the plan when it leads to a new target, when the bus has
    /// left the plan, or when it is clearly shorter; a grid has many equally short ways, and
    /// switching between them at every redraw would swerve at each junction.
    void Update(const std::vector<eng::Vec3>& fresh, eng::Vec3 bus);

    const std::vector<eng::Vec3>& points() const { return plan_; }
    /// The target the line led to when it last changed.
    const eng::Transform* target() const { return plannedFor_; }

private:
    const eng::Transform* plannedFor_ = nullptr;
    std::vector<eng::Vec3> staleLine_;
    bool waitingForLine_ = false;
    std::vector<eng::Vec3> plan_;
    const eng::Transform* planTarget_ = nullptr;
};

}  // namespace app
