#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class CityMap;
class FuelManager;

/// Builds the fuel logic of a gameplay scene: the city's fuel stations, the gauge in the HUD
/// (above the dashboard, bottom-left), the refuel and empty-tank panels with their pay and
/// advert buttons and the low-balance message, and the `FuelManager` wired to the bus, the
/// cash ledger. Call after the HUD and the bus are built; the start screen and the crane take the
/// returned tank.
FuelManager* BuildFuel(eng::Scene& scene, const CityMap& map, eng::GameObject* bus);
