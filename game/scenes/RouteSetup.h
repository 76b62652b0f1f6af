#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
struct LevelUi;

/// Puts the career route into a gameplay scene: the route controller (disabled until the start
/// button), every level's stops and passengers under `levels`, and its wiring to the bus, the
/// route line on `pathRenderer`, the door button and the timer.
void BuildRoute(eng::Scene& scene, eng::GameObject* levels, eng::GameObject* pathRenderer, const LevelUi& ui,
                eng::GameObject* bus);
