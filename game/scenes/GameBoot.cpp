#include "game/scenes/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/store/Preferences.h"
#include "game/platform/Analytics.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"

void BootGame(eng::Engine& engine, pkg::analytics::EventLog* analytics) {
    Analytics::Install(analytics);
    if (engine.scenes().BuildIndexOf("MainMenu") < 0) RegisterMainMenuScene(engine.scenes());
    RegisterGameplayScenes(engine.scenes());
    // A phone may end a backgrounded game without warning: write the store on the way out.
    engine.application().pauseChanged.Subscribe(+[](bool paused) {
        if (paused) eng::PlayerPrefs::Save();
    });
    engine.application().quitting.Subscribe(+[] { eng::PlayerPrefs::Save(); });
}
