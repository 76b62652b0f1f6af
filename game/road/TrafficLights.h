#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
struct CityMap;

/// Puts a traffic light on every road into each junction the map marks for lights: a pole at
/// the right-hand kerb before the junction with three glowing lamps facing the oncoming bus, and
/// the approach volume over the right-hand half of the road up to the stop line. Each light
/// object ("Traffic Lights/<node> <n>") faces into its junction; its origin is the middle of the
/// approach lane at the stop line. Also builds the fine notice the lights share.
eng::GameObject* BuildTrafficLights(eng::Scene& scene, const CityMap& map);
