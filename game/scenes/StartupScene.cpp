/*
 * Registers the start-up screen's build function by name for the scene manager to run.
 */
#include "game/scenes/StartupScene.h"

#include "engine/core/SceneManager.h"
#include "game/menu/StartupScreen.h"

void BuildStartupScene(eng::Scene& scene) {
    BuildStartupScreen(scene);
}

void RegisterStartupScene(eng::SceneManager& scenes) {
    scenes.Register("Startup", BuildStartupScene);
}
