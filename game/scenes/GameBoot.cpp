/*
 * Brings an engine to the point where the game can run: it adds the systems, connects the content,
 * analytics and advert services to the game's static access points, registers the scenes and
 * subscribes the saving of preferences. The two installer systems tie a registration to their own
 * lifetime, so destroying them withdraws the pointers they handed out. The renderer is added after
 * everything else, and only when settings for it are given.
 */
#include "game/scenes/GameBoot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/WebRequest.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Preferences.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ServicesManager.h"
#include "game/core/GamePalette.h"
#include "game/platform/AdSdk.h"
#include "game/platform/Analytics.h"
#include "game/platform/ContentDelivery.h"
#include "game/platform/PlatformServices.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/StartupScene.h"
#include "packages/adsdk/LocalAdOverlay.h"
#include "packages/content/ContentSystem.h"

namespace {
// Adds the system only if the engine has none of that type; an existing one stays as configured
// and the arguments go unused.
template <class T, class... Args>
void Ensure(eng::Engine& engine, Args&&... args) {
    if (!engine.GetSystem<T>()) engine.AddSystem<T>(std::forward<Args>(args)...);
}

/// The desktop's advert network, installed as the game's SDK for as long as it lives.
class InstalledAdNetwork : public pkg::adsdk::LocalAdNetworkSystem {
public:
    // The base class has already built its network when this body runs, so the address is valid to
    // hand out.
    InstalledAdNetwork() { AdSdk::Install(&network); }
    ~InstalledAdNetwork() override {
        // Another SDK may have been installed since, so the slot is cleared only while it still
        // points at this network.
        if (AdSdk::Current() == &network) AdSdk::Install(nullptr);
    }
};

/// The desktop's push-message service and dependency check, installed while they live.
class InstalledPlatformServices : public eng::EngineSystem {
public:
    InstalledPlatformServices() { PlatformServices::Install(&push, &check); }
    ~InstalledPlatformServices() override {
        // The push service stands for the pair: if it is still the installed one, both are
        // withdrawn. This body runs before the two members are destroyed, so no pointer to them is
        // left behind.
        if (PlatformServices::Push() == &push) PlatformServices::Install(nullptr, nullptr);
    }
    pkg::analytics::LocalPushService push;
    pkg::analytics::LocalDependencyCheck check;
};

// The two halves are guarded separately. An existing services manager skips only its own set-up,
// while an existing coordinator ends the function before another overlay is built.
void AddAdverts(eng::Engine& engine, const AdvertSettings& settings) {
    if (!ServicesManager::instance) {
        Ensure<InstalledPlatformServices>(engine);
        BuildServicesManager(engine);
    }
    if (AdsManager::ins) return;  // only the first coordinator of a process is used
    Ensure<InstalledAdNetwork>(engine);
    // Ensure has just put this system in place, so the lookup needs no null check.
    auto& network = engine.GetSystem<InstalledAdNetwork>()->network;
    pkg::adsdk::LocalAdOverlay::Build(engine, network);
    BuildAdvertCoordinator(engine, settings);
}

void AddSystems(eng::Engine& engine, eng::AudioOutput audio) {
    Ensure<eng::InputSystem>(engine);
    Ensure<eng::PhysicsWorld>(engine);
    Ensure<eng::AnimationSystem>(engine);
    Ensure<eng::NavSystem>(engine);
    Ensure<eng::AudioSystem>(engine, audio);
    // Content comes from the shipped assets folder or the web; downloads are cached per user.
    Ensure<pkg::content::ContentSystem>(engine, eng::AssetRoot(),
                                        GameDataFolder() + "/content-cache");
    Ensure<eng::net::WebClient>(engine);
}

void InstallServices(pkg::analytics::EventLog* analytics) {
    ContentDelivery::Install([](const std::string& reference, ContentDelivery::Done done) {
        // The content system is looked up at each request, not captured, because this handler
        // stays installed after the call that made it. With no system present the caller still
        // gets an answer, a failure.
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
}

}  // namespace

eng::Renderer* BootGame(eng::Engine& engine, const GameBootOptions& options) {
    AddSystems(engine, options.audio);
    InstallServices(options.analytics);
    ApplyGamePalette();
    // The menu has to be registered before the other scenes to get build index 0; one registered
    // earlier is left alone.
    if (engine.scenes().BuildIndexOf("MainMenu") < 0) RegisterMainMenuScene(engine.scenes());
    RegisterGameplayScenes(engine.scenes());
    if (engine.scenes().BuildIndexOf("Startup") < 0) RegisterStartupScene(engine.scenes());
    // A phone may end a backgrounded game without warning: write the store on the way out.
    engine.application().pauseChanged.Subscribe(+[](bool paused) {
        if (paused) eng::PlayerPrefs::Save();
    });
    engine.application().quitting.Subscribe(+[] { eng::PlayerPrefs::Save(); });
    // This comes before the render check, so a run without a renderer can still have adverts.
    if (options.adverts) AddAdverts(engine, options.advertSettings);
    if (!options.render) return nullptr;
    // A renderer the engine already has is returned as it is, and the settings in the options are
    // not applied to it.
    if (auto* renderer = engine.GetSystem<eng::Renderer>()) return renderer;
    return &engine.AddSystem<eng::Renderer>(*options.render);
}

// Adverts keep their default of off here, and with no render settings the other overload returns
// null, so its result is dropped.
void BootGame(eng::Engine& engine, pkg::analytics::EventLog* analytics, eng::AudioOutput audio) {
    BootGame(engine, GameBootOptions{analytics, audio, std::nullopt});
}

std::string GameDataFolder() {
    return eng::UserDataFolder("citybus");
}
