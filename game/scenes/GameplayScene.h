#pragma once
#include "game/core/GameMode.h"

namespace eng {
class Scene;
class SceneManager;
}  // namespace eng

/// Builds one of the four gameplay scenes: the city (with or without the village) under a day or
/// night sky, with its sun and a main camera. Level, bus and HUD objects join it as they arrive.
void BuildGameplayScene(eng::Scene& scene, EnvironmentType environment);

/// Registers "Day_City", "Day_City_Village", "Night_City" and "Night_City_Village" under their
/// names (build indices follow registration order).
void RegisterGameplayScenes(eng::SceneManager& scenes);
