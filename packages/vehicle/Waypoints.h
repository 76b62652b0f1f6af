#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace pkg::vehicle {

class WaypointContainer;

/// One point of a path, a child object of its container. Its index is its sibling index.
class Waypoint : public eng::Behaviour {
public:
    /// The container it belongs to (its parent's), or null.
    WaypointContainer* container() const;
    int index() const;
};

/// An ordered closed path: its child objects that carry a Waypoint, in sibling order.
class WaypointContainer : public eng::Behaviour {
public:
    int count() const;
    /// The waypoint at `index`, wrapped into range; null when the container is empty.
    eng::Transform* At(int index) const;
    int Wrap(int index) const;
    /// Index of the waypoint nearest to `point`, or -1 when empty.
    int Nearest(eng::Vec3 point) const;
    /// Adds a waypoint child at a world position and returns it (scene builders use it).
    Waypoint* Add(eng::Vec3 worldPosition);

private:
    /// The waypoints in order. Cached: drivers ask many times per step, and paths are built
    /// once; the cache is rebuilt when the number of children changes.
    const std::vector<eng::Transform*>& Points() const;
    mutable std::vector<eng::Transform*> points_;
    mutable int seenChildren_ = -1;
};

}  // namespace pkg::vehicle
