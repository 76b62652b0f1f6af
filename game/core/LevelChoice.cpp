/*
 * Carries a level choice to the gameplay scene and back: ChooseLevel writes the catalogue's shared
 * fields and names the scene to load, and CurrentLevelChoice reads those fields again.
 */
#include "game/core/LevelChoice.h"

#include "game/core/LevelDataContainer.h"

std::string ChooseLevel(LevelDataContainer& catalogue, const LevelChoice& choice) {
    if (choice.mode == GameMode::FreeRide) {
        catalogue.ChangeToFreeMode();
        catalogue.FakeLevel = false;
        return std::string(SceneNameOf(EnvironmentType::Day_City_Village));
    }
    // With 20 levels, 19 passes and 20 is refused; an empty catalogue has last index -1 and
    // refuses every index, so the allLevels lookup below stays in range.
    if (choice.level < 0 || choice.level > catalogue.LastLevelIndex()) return "";
    catalogue.ChangeToCareerMode();
    catalogue.selectedLevel = choice.level;
    catalogue.FakeLevel = choice.fakeLevel;
    catalogue.playIntro = choice.intro;
    return std::string(
        SceneNameOf(catalogue.allLevels[static_cast<size_t>(choice.level)].environmentType));
}

LevelChoice CurrentLevelChoice(const LevelDataContainer& catalogue) {
    return {catalogue.gameMode, catalogue.selectedLevel, catalogue.FakeLevel, catalogue.playIntro};
}
