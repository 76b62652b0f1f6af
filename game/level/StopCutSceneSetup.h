#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class LevelsManager;

/// The stop cut-scene of a gameplay scene: the CutScene behaviour, the animated stop camera on
/// the bus (state "Departure Animation" with one "StopAnimation" event), the round fill bar,
/// the bus's exit path "BusStop2_WayPoints", wired to the route controller.
void BuildStopCutScene(eng::Scene& scene, LevelsManager& route, eng::GameObject* bus,
                       float doorAhead);
