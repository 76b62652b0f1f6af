#pragma once

namespace eng {
class Scene;
}
namespace pkg::vehicle {
class VehicleController;
}
class PathRenderer;

namespace app {

/// What a test driver takes over: the scene's player bus (the vehicle controller on the object
/// tagged "Player" or on one of its parents) and the route line it drives along.
struct PlayerBus {
    pkg::vehicle::VehicleController* vehicle = nullptr;
    PathRenderer* route = nullptr;
    explicit operator bool() const { return vehicle && route; }
};

/// The scene's player bus and route line (the line found even while hidden); false when either
/// is missing.
PlayerBus FindPlayerBus(eng::Scene& scene);

}  // namespace app
