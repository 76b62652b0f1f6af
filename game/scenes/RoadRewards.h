#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class FuelManager;

/// What the gameplay scene connects to the road's advert rewards: a watched fuel advert (at a
/// station or on the empty-tank panel) refills the tank for free, and a watched repair advert
/// restores health, closes the crane panel and lets the bus go. Call after the reward events,
/// the fuel and the road are built; a missing part leaves its reward unconnected.
void WireRoadRewards(eng::Scene& scene, FuelManager* fuel, eng::GameObject* bus);
