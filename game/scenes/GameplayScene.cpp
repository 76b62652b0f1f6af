#include "game/scenes/GameplayScene.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "game/ads/AdsSetup.h"
#include "game/ads/RewardAdsEvent.h"
#include "game/audio/SceneAudio.h"
#include "game/bus/PlayerBus.h"
#include "game/city/CityBuilder.h"
#include "game/city/CityColliders.h"
#include "game/city/CityNavigation.h"
#include "game/core/LevelDataContainer.h"
#include "game/environment/EnvironmentBuilder.h"
#include "game/level/GameManager.h"
#include "game/level/GameplayContext.h"
#include "game/level/GiftSetup.h"
#include "game/level/IntroSetup.h"
#include "game/level/LevelScreens.h"
#include "game/level/LevelsManager.h"
#include "game/level/MinimapMarkers.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteData.h"
#include "game/level/RouteSetup.h"
#include "game/level/StartScreen.h"
#include "game/road/FuelSetup.h"
#include "game/road/LevelLogics.h"
#include "game/road/RoadBuilder.h"
#include "game/road/TollSetup.h"
#include "game/road/TrafficCheck.h"
#include "game/road/TrafficLights.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/RoadRewards.h"
#include "game/terminal/TerminalSetup.h"
#include "game/traffic/TrafficBuilder.h"

namespace {

/// The sun (or moon), ambient light and fog; the sky's tint and exposure are the weather's.
eng::Light* SetSky(eng::Scene& scene, bool night) {
    eng::Environment& env = eng::Environment::Get();
    auto* sunObject = scene.CreateObject(night ? "Moon" : "Sun");
    auto* sun = sunObject->AddComponent<eng::Light>();
    sun->type = eng::Light::Type::Directional;
    // Low evening-style sun from the south-west gives long readable shading on the facades.
    sunObject->transform()->SetEulerAngles(night ? eng::Vec3(55, 120, 0) : eng::Vec3(42, 35, 0));
    sun->color = night ? eng::Vec3(0.55f, 0.62f, 0.85f) : eng::Vec3(1.0f, 0.96f, 0.88f);
    sun->intensity = night ? 0.4f : 1.05f;
    env.sun = sun;
    env.fogStart = night ? 60.0f : 150.0f;
    env.fogEnd = night ? 420.0f : 700.0f;
    // Moonlight and street glow: dark, but the bus and the kerbs still read.
    env.ambientIntensity = 1.0f;
    return sun;
}

void AddMainCamera(eng::Scene& scene, const CityMap& map) {
    auto* go = scene.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<eng::Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 900;
    // Until the bus and its chase camera exist, look down the free-ride street from behind.
    const CityMap::Place& start = map.freeRideStart;
    const eng::Quat heading = eng::math::Euler(0, start.heading, 0);
    go->transform()->SetPosition(start.position + heading * eng::Vec3(0, 6, -16));
    go->transform()->SetRotation(heading * eng::math::Euler(12, 0, 0));
}

/// The bus starts a career play at its route's spawn point, free ride at the free-ride start.
const CityMap::Place& SpawnPlace(const GameplayContext& context) {
    const auto& routes = CareerRoutes();
    const int level = context.choice.level;
    if (context.career() && level >= 0 && level < static_cast<int>(routes.size()))
        return routes[static_cast<size_t>(level)].spawnPoint;
    return context.map.freeRideStart;
}

/// The toll plazas with their logic on the route controller, the advert's ticket, the panel's
/// restart through the level's own, and the traffic lights at the marked junctions.
void BuildTollsAndLights(GameplayContext& context) {
    eng::Ref<GameManager> manager(context.ui.manager);
    LevelLogics* tolls =
        BuildTolls({context.scene, context.map, context.bus,
                    context.route ? context.route->gameObject() : nullptr, [manager] {
                        if (GameManager* m = manager.Get()) m->BTNRestart();
                    }});
    if (auto* rewards = context.scene.FindObjectOfType<RewardAdsEvent>(true)) {
        eng::Ref<LevelLogics> ref(tolls);
        rewards->TollPlazaAd.AddPersistentListener([ref] {
            if (LevelLogics* l = ref.Get()) l->TollPlazaRewardAd();
        });
    }
    BuildTrafficLights(context.scene, context.map);
}

/// The toll plazas swap the traffic sets the traffic builder made.
void WireTrafficSets(GameplayContext& context) {
    TrafficCheck* check = context.bus ? context.bus->GetComponent<TrafficCheck>() : nullptr;
    if (!check) return;
    check->_cityParent = context.scene.Find("Traffic Holder", true);
    check->_villageParent = context.scene.Find("Village Traffic", true);
}

}  // namespace

void BuildGameplayScene(eng::Scene& scene, EnvironmentType environment) {
    GameplayContext context{scene, CityMap::First(), environment,
                            CurrentLevelChoice(eng::DataAssets::Get<LevelDataContainer>())};
    const bool night = IsNight(environment);
    eng::Light* sun = SetSky(scene, night);
    eng::GameObject* city = BuildCityVisuals(scene, context.map, {night, HasVillage(environment)});
    BuildCityColliders(scene, context.map, HasVillage(environment));
    BuildCityNavigation(scene, context.map);
    AddMainCamera(scene, context.map);
    // Each level's stops and passengers hang under "Levels"; the route line lives on its own.
    context.levels = scene.CreateObject("Levels");
    context.pathRenderer = scene.CreateObject("PathRenderer");
    BuildLevelScreens(context);
    BuildGameplayAdverts(scene);
    context.bus = BuildPlayerBus(scene, SpawnPlace(context));
    BuildPathRenderer(scene, context.pathRenderer);
    BuildRoute(context);
    BuildTerminals(context);
    BuildGifts(context);
    BuildMinimapMarkers(context);
    context.fuel = BuildFuel(scene, context.map, context.bus);
    BuildRoad({scene, context.map, context.bus, context.ui.manager->Canvas[1].Get(),
               [] { PathRenderer::StopAndRestartPathRendereing.Raise(); }, context.fuel});
    WireRoadRewards(scene, context.fuel, context.bus);
    BuildTollsAndLights(context);
    BuildStartScreen(context);
    BuildIntros(context);
    BuildParkCutScene(context);
    BuildSceneAudio(scene);
    BuildEnvironment(scene, environment, city, sun);
    BuildTraffic(context);
    WireTrafficSets(context);
}

void RegisterGameplayScenes(eng::SceneManager& scenes) {
    // "MainMenu" comes first so that its build index is 0, as the menu is where a run begins.
    if (scenes.BuildIndexOf("MainMenu") < 0) RegisterMainMenuScene(scenes);
    for (int i = 0; i < 4; ++i) {
        const auto env = static_cast<EnvironmentType>(i);
        scenes.Register(std::string(SceneNameOf(env)),
                        [env](eng::Scene& s) { BuildGameplayScene(s, env); });
    }
}
