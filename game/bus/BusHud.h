#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class BusSpawnManager;

/// The bus's own HUD buttons, in a column down the right edge of the in-game HUD screen (the object
/// named "HUD", built with the level screens): head lights, left and right indicators, hazard
/// lights and the first-person view, each pressing `manager`. Also makes the touch area that
/// the first-person switch shows and hides, and hands it to `manager`. Returns the column, or
/// null when the scene has no HUD (nothing is built then).
eng::GameObject* BuildBusHud(eng::Scene& scene, BusSpawnManager& manager);
