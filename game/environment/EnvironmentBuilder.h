#pragma once
#include "game/core/GameMode.h"

namespace eng {
class GameObject;
class Light;
class Scene;
}  // namespace eng
class WeatherManager;

/// What BuildEnvironment made.
struct EnvironmentParts {
    WeatherManager* weather = nullptr;
    eng::GameObject* rain = nullptr;
};

/// The gameplay scene's weather and environment: "Weather Manager" (applies the chosen level's
/// sky and rain when the scene starts, with the rain loop's source and the camera-following
/// rain), wet streets on the city's road and pavement materials, water surfaces that ripple
/// while seen, the sun dimming with the sky, and "Environment Manager" with this scene's
/// environment object. `city` is the city's root ("City"), `sun` the scene's sun (either may
/// be null).
EnvironmentParts BuildEnvironment(eng::Scene& scene, EnvironmentType environment,
                                  eng::GameObject* city, eng::Light* sun);
