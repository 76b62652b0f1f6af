#pragma once
#include <string>

#include "game/core/GameMode.h"

class LevelDataContainer;

/// Which play a gameplay scene is for: a career level by index (0-based), or free ride.
struct LevelChoice {
    GameMode mode = GameMode::Career;
    int level = 0;
    /// Opened by a temporary unlock (a watched advert) rather than by progress.
    bool fakeLevel = false;
    /// The start button plays the level's intro first. A player's start (the menu, the command
    /// line) has it; tests and tools that drive the level straight away leave it out.
    bool intro = false;

    static LevelChoice Career(int level) { return {GameMode::Career, level, false}; }
    static LevelChoice FreeRide() { return {GameMode::FreeRide, 0, false}; }
};

/// Writes `choice` into the catalogue's hand-over fields, as the menu does before a load, and
/// returns the name of the gameplay scene that plays it; "" (and nothing written) for a career
/// level the catalogue does not have. Free ride drives in the day city with the village.
std::string ChooseLevel(LevelDataContainer& catalogue, const LevelChoice& choice);
/// The choice the catalogue holds now (what a gameplay scene being built plays).
LevelChoice CurrentLevelChoice(const LevelDataContainer& catalogue);
