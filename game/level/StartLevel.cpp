/*
 * Both entry points turn a LevelChoice into a scene name through ChooseLevel and take an empty
 * name as an unknown level; one then loads and starts the scene before returning, the other hands
 * back a held load.
 */
#include "game/level/StartLevel.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/TicketScreen.h"

bool StartLevel(eng::Engine& engine, const LevelChoice& choice, StartPress press) {
    const std::string scene = ChooseLevel(eng::DataAssets::Get<LevelDataContainer>(), choice);
    if (scene.empty()) {
        eng::log::Error("start level: there is no career level {}", choice.level);
        return false;
    }
    if (!engine.scenes().LoadSceneNow(scene)) return false;
    // Set before StartPending, which starts the level's behaviours; a scene without a TicketScreen
    // just skips this.
    if (press == StartPress::Now)
        if (auto* ticket = engine.scenes().activeScene().FindObjectOfType<TicketScreen>(true))
            ticket->startAtOnce = true;
    engine.StartPending();
    return true;
}

std::shared_ptr<eng::AsyncOperation> StartLevelAsync(eng::Engine& engine,
                                                     const LevelChoice& choice) {
    // The menu's start is a player's: the level's intro plays.
    LevelChoice played = choice;
    // Set on a copy, so the caller's choice keeps its own intro flag.
    played.intro = true;
    const std::string scene = ChooseLevel(eng::DataAssets::Get<LevelDataContainer>(), played);
    if (scene.empty()) return nullptr;
    auto load = engine.scenes().LoadSceneAsync(scene);
    // A null load is passed on as it is, so null does not always mean an unknown level.
    if (load) load->allowSceneActivation = false;
    return load;
}
