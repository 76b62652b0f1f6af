/*
 * Registers the menu's build function by name, so the scene manager can run it later.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/core/SceneManager.h"
#include "game/menu/MenuBuilders.h"

void BuildMainMenuScene(eng::Scene& scene) {
    BuildMainMenu(scene);
}

void RegisterMainMenuScene(eng::SceneManager& scenes) {
    scenes.Register("MainMenu", BuildMainMenuScene);
}
