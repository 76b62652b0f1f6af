/*
 * Treats the Waypoint children of an object as a closed path and finds points by index or by
 * distance. Lookups go through Points(), which keeps a list and rebuilds it when the child count
 * differs from the one last seen. Add() creates a child, so the next lookup includes the new
 * point.
 */
#include "packages/vehicle/Waypoints.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace pkg::vehicle {

WaypointContainer* Waypoint::container() const {
    eng::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<WaypointContainer>() : nullptr;
}

int Waypoint::index() const {
    // Counts siblings of every kind, so it agrees with the indices At() takes when all the
    // container's children are waypoints.
    return transform()->GetSiblingIndex();
}

const std::vector<eng::Transform*>& WaypointContainer::Points() const {
    if (seenChildren_ == transform()->childCount()) return points_;
    seenChildren_ = transform()->childCount();
    points_.clear();
    for (eng::Transform* child : transform()->children())
        if (child->gameObject()->GetComponent<Waypoint>()) points_.push_back(child);
    return points_;
}

int WaypointContainer::count() const {
    return static_cast<int>(Points().size());
}

int WaypointContainer::Wrap(int index) const {
    const int n = count();
    if (n == 0) return 0;
    // A negative index leaves a negative remainder, hence the added n: with 5 points, -1 becomes 4
    // and 7 becomes 2.
    return ((index % n) + n) % n;
}

eng::Transform* WaypointContainer::At(int index) const {
    const auto& points = Points();
    if (points.empty()) return nullptr;
    const int n = static_cast<int>(points.size());
    return points[static_cast<size_t>(((index % n) + n) % n)];
}

int WaypointContainer::Nearest(eng::Vec3 point) const {
    const auto& points = Points();
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = glm::distance2(points[i]->position(), point);
        // Squared distances sort like real ones, and the strict comparison keeps the lower index
        // on a tie.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Waypoint* WaypointContainer::Add(eng::Vec3 worldPosition) {
    eng::Scene* scene = gameObject()->scene();
    eng::GameObject* go =
        scene->CreateObject("Waypoint " + std::to_string(transform()->childCount()), transform());
    go->transform()->SetPosition(worldPosition);
    return go->AddComponent<Waypoint>();
}

}  // namespace pkg::vehicle
