#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/traffic/GetRandomIndexForAICar.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng
namespace pkg::vehicle {
class WaypointContainer;
}

/// The traffic pool (a data asset: it outlives a scene): the car templates, the cars made from
/// them in the current scene, and how one car is put on a lane.
class TrafficSpawner {
public:
    /// Makes one traffic car (inactive or active) under `parent`.
    using Template = std::function<eng::GameObject*(eng::Scene&, eng::Transform* parent)>;
    static constexpr unsigned kPickerSeed = 20261224;
    std::vector<Template> templates;
    std::vector<eng::Ref<eng::GameObject>> cars;
    int index = 0;

    /// Empties the pool and makes one car per template, in order, at the origin under the
    /// scene's "Traffic Holder", each inactive.
    void InstantiateAllCars(eng::Scene& scene);
    /// Whether the pool holds a live car (a past scene's cars went with it).
    bool HasCars() const;
    /// Puts a car (picked without repeats) on `container` heading for waypoint `waypointIndex`,
    /// standing on `point`, and activates it. Returns it, or null with no cars.
    eng::GameObject* SpawnAICar(eng::Transform* point, pkg::vehicle::WaypointContainer* container,
                                int waypointIndex);
    void DisableAllCars();
    GetRandomIndexForAICar& picker() { return _getRandomIndexForAICar; }

private:
    GetRandomIndexForAICar _getRandomIndexForAICar;
};
