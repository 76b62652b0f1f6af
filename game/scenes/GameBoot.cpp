#include "game/scenes/GameBoot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/AssetPath.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "game/core/GamePalette.h"
#include "game/platform/ContentDelivery.h"
#include "packages/content/ContentSystem.h"
#include "game/platform/Analytics.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"

namespace {
template <class T, class... Args>
void Ensure(eng::Engine& engine, Args&&... args) {
    if (!engine.GetSystem<T>()) engine.AddSystem<T>(std::forward<Args>(args)...);
}
}  // namespace

void BootGame(eng::Engine& engine, pkg::analytics::EventLog* analytics, eng::AudioOutput audio) {
    // Animation before the renderer so a frame draws the pose it computed.
    Ensure<eng::PhysicsWorld>(engine);
    Ensure<eng::AnimationSystem>(engine);
    Ensure<eng::NavSystem>(engine);
    Ensure<eng::AudioSystem>(engine, audio);
    // Content comes from the shipped assets folder or the web; downloads are cached per user.
    Ensure<pkg::content::ContentSystem>(engine, eng::AssetRoot(), GameDataFolder() + "/content-cache");
    ContentDelivery::Install([](const std::string& reference, ContentDelivery::Done done) {
        auto* content = pkg::content::ContentSystem::Current();
        if (!content) {
            if (done) done(false, "");
            return;
        }
        content->loader().Load(reference, [done](const pkg::content::LoadResult& r) {
            if (!r.ok) eng::log::Error("content: {}", r.error);
            if (done) done(r.ok, r.path);
        });
    });
    Analytics::Install(analytics);
    ApplyGamePalette();
    if (engine.scenes().BuildIndexOf("MainMenu") < 0) RegisterMainMenuScene(engine.scenes());
    RegisterGameplayScenes(engine.scenes());
    // A phone may end a backgrounded game without warning: write the store on the way out.
    engine.application().pauseChanged.Subscribe(+[](bool paused) {
        if (paused) eng::PlayerPrefs::Save();
    });
    engine.application().quitting.Subscribe(+[] { eng::PlayerPrefs::Save(); });
}

std::string GameDataFolder() {
    return eng::UserDataFolder("citybus");
}
