#pragma once
#include <functional>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
struct CityMap;
class LevelLogics;

/// What the toll builder needs of the gameplay scene built before it.
struct TollSetup {
    eng::Scene& scene;
    const CityMap& map;
    /// The player bus root (tagged "Player", with its rigid body).
    eng::GameObject* bus = nullptr;
    /// The object the toll logic goes on (the route controller's).
    eng::GameObject* host = nullptr;
    /// What the panel's restart button does (the level's own restart).
    std::function<void()> restartLevel;
};

/// Puts the toll plazas into a gameplay scene: the plazas themselves, the toll panel (buy,
/// advert, restart and release buttons), the toll logic on `host` (disabled until the level
/// start enables it) and the traffic switch on the bus. Returns the toll logic.
LevelLogics* BuildTolls(const TollSetup& setup);
