#pragma once
#include <memory>

#include "game/core/LevelChoice.h"

namespace eng {
struct AsyncOperation;
class Engine;
}  // namespace eng

/// How StartLevel leaves the level once its scene is built.
enum class StartPress {
    /// The start screen waits for the player (a career level) as after the menu.
    Player,
    /// The start button is pressed as soon as the level has set up, as a player would.
    Now,
};

/// The one way a level starts: choose (the choice goes into the level catalogue, as the menu
/// writes it), load (the level's gameplay scene is built at once, replacing the active one) and,
/// with StartPress::Now, press start. The level's behaviours start before it returns
/// (Engine::StartPending), so their set-up is part of the load and not of the first played frame.
/// Needs the gameplay scenes registered (BootGame). Returns false, and leaves the running scene
/// alone, for a career level the catalogue does not have.
bool StartLevel(eng::Engine& engine, const LevelChoice& choice,
                StartPress press = StartPress::Player);

/// The menu's way of the same start: choose, then load in the background with activation held
/// until the caller (the loading bar) allows it. Null for an unknown level.
std::shared_ptr<eng::AsyncOperation> StartLevelAsync(eng::Engine& engine,
                                                     const LevelChoice& choice);
