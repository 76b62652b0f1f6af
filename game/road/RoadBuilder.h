#pragma once
#include <functional>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class CityMap;
class FuelManager;

/// What the road's builder needs of the gameplay scene built before it.
struct RoadSetup {
    eng::Scene& scene;
    const CityMap& map;
    /// The player bus root (tagged "Player", with its rigid body and colliders).
    eng::GameObject* bus = nullptr;
    /// The in-game HUD screen the bars and buttons go on.
    eng::GameObject* hud = nullptr;
    /// Draws the route line again from where the bus now is (after a fall into water).
    std::function<void()> redrawRoute;
    /// The tank (BuildFuel): the crane leaves a bus in a station alone and keeps a dry one held.
    FuelManager* fuel = nullptr;
};

/// Puts the road's behaviours into a gameplay scene: health, collisions and remarks on the bus
/// and the HUD, the zero-health crane panel, the recovery crane with its button, and the water
/// triggers of the river and the pond.
void BuildRoad(const RoadSetup& setup);
