#pragma once
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng
struct CityTraffic;
struct GameplayContext;

/// How much life a scene gets; the defaults are the game's.
struct TrafficOptions {
    int cars = 20;          // pool size: one car per template
    int pedestrians = 100;  // walkers on the sidewalk loops nearest the bus
    int pedestrianLoops = 10;
    bool villageCars = true;  // the self-driving cars on the village ring
};

/// Fills the gameplay scene with traffic and pedestrians from the map's "traffic" section: the
/// lane loops (waypoint triggers on the two waypoint layers), "Traffic" (tagged "TrafficParent")
/// with the pool's "Traffic Holder" (the city set) and "Village Traffic", "Pedestrians" (tagged
/// "PedParent") on the sidewalk loops, the traffic-free zones and the "Random Traffic Spawner"
/// around the bus. Does nothing on a career level the map plays without traffic.
void BuildTraffic(GameplayContext& context);
/// The same for any scene and map (tests, benchmarks): `bus` is the player's bus root.
void BuildTraffic(eng::Scene& scene, const CityTraffic& traffic, eng::GameObject* bus, bool village,
                  const TrafficOptions& options = {});

/// One traffic car of look `variant` (shape and colour) under `parent`: a vehicle-package car on
/// the traffic layer, tagged "AI", with its AI driver, `VisibilityMove` and horn trigger, drawn
/// as a single mesh.
eng::GameObject* BuildTrafficCar(eng::Scene& scene, int variant, eng::Transform* parent);
/// A self-driving `AiCarEngine` car following the route object `route`, standing on its first
/// point.
eng::GameObject* BuildAiCar(eng::Scene& scene, int variant, eng::GameObject* route,
                            eng::Transform* parent);
/// A walker of look `variant` on the sidewalk loop object `loop`, starting at point `start`.
eng::GameObject* BuildPedestrian(eng::Scene& scene, int variant, eng::GameObject* loop, int start,
                                 eng::Transform* parent);
