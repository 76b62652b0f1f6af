#pragma once
#include "game/core/GameMode.h"
#include "game/core/LevelChoice.h"
#include "game/level/LevelScreens.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class CityMap;
class FuelManager;
class LevelsManager;

/// What a gameplay scene's recipe hands from builder to builder. The recipe fills it in order:
/// each field stays null until the builder that makes it has run, so a builder reads only what
/// the recipe built before it.
struct GameplayContext {
    eng::Scene& scene;
    const CityMap& map;
    EnvironmentType environment;
    /// The play the menu (or the command line, a test, the autopilot) chose.
    LevelChoice choice;

    /// "Levels": every career level's stops and passengers hang under it.
    eng::GameObject* levels = nullptr;
    /// The route line's object ("PathRenderer").
    eng::GameObject* pathRenderer = nullptr;
    /// The HUD and the level screens (BuildLevelScreens).
    LevelUi ui;
    /// The player's bus root (BuildPlayerBus).
    eng::GameObject* bus = nullptr;
    /// The route controller (BuildRoute).
    LevelsManager* route = nullptr;
    /// The bus's tank (BuildFuel).
    FuelManager* fuel = nullptr;

    bool career() const { return choice.mode == GameMode::Career; }
};
