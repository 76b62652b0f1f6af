#pragma once
#include <string>
#include <vector>

#include "game/core/GameMode.h"

/// The career has this many levels: the catalogue, the route table and the --level option all
/// hold exactly this many.
constexpr int kCareerLevelCount = 20;

/// What the menu and the gameplay scene need to know of a level before its objects exist.
struct Levels {
    EnvironmentType environmentType = EnvironmentType::Day_City;
    bool rainyWeather = false;
    bool startingInVillage = false;
};

/// The level catalogue and the menu's hand-over to the gameplay scene: the mode, the chosen level
/// and whether it was opened by a temporary unlock. One per process (a data asset, see
/// eng::DataAssets); run-time writes last for the run and are never saved.
class LevelDataContainer {
public:
    /// Reads assets/data/levels.json; a bad file stops with an eng::DataError naming the field.
    LevelDataContainer();
    /// Reads another catalogue file (tests).
    explicit LevelDataContainer(const std::string& path);

    GameMode gameMode = GameMode::Career;
    int selectedLevel = 0;
    std::vector<Levels> allLevels;
    bool FakeLevel = false;
    /// The chosen level's intro plays after its start button (see LevelChoice::intro).
    bool playIntro = false;

    void ChangeToCareerMode() { gameMode = GameMode::Career; }
    void ChangeToFreeMode() { gameMode = GameMode::FreeRide; }
    /// Authoring aid: puts every level in the day village scene.
    void SetLevels();

    /// The record of the chosen level, or a default one when the index is out of range.
    const Levels& SelectedRecord() const;
    int LastLevelIndex() const { return static_cast<int>(allLevels.size()) - 1; }
};
