/*
 * Assembles the weather and environment objects of a gameplay scene and wires their references.
 * BuildEnvironment puts the rain loop's source, the wet look and the weather manager on one
 * object, with the rain as its child, then hands the city to the water surfaces and to an
 * EnvironmentManager. It only connects things: the weather manager chooses sky and rain later, in
 * its Start, from the fields filled in here.
 */
#include "game/environment/EnvironmentBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/EnvironmentManager.h"
#include "game/environment/SunFollowsSky.h"
#include "game/environment/WaterSurfaces.h"
#include "game/environment/WeatherManager.h"
#include "game/environment/WetLook.h"

namespace {

/// The shared material of a city layer ("road", "sidewalk"): every district points at one.
std::shared_ptr<eng::Material> LayerMaterial(eng::GameObject* city, const char* layer) {
    // A missing city, an absent or empty layer and a first child without a renderer all give null.
    // Reading one child is enough only while the whole layer shares its material.
    eng::Transform* group = city ? city->transform()->Find(layer) : nullptr;
    if (!group || group->childCount() == 0) return nullptr;
    auto* r = group->GetChild(0)->gameObject()->GetComponent<eng::MeshRenderer>();
    return r ? r->material : nullptr;
}

void AddEnvironmentManager(eng::Scene& scene, EnvironmentType environment, eng::GameObject* city) {
    auto* manager = scene.CreateObject("Environment Manager")->AddComponent<EnvironmentManager>();
    // One sky material serves day and night: the weather sets its tint and exposure.
    manager->daySkyBox = manager->nightSkyBox = eng::Environment::Get().skybox;
    // Only the slot for this scene's type is filled, so SpawnEnv returns null when asked for one
    // of the other three types.
    switch (environment) {
        case EnvironmentType::Day_City:
            manager->day_City = city;
            break;
        case EnvironmentType::Day_City_Village:
            manager->day_VillageCity = city;
            break;
        case EnvironmentType::Night_City:
            manager->night_City = city;
            break;
        case EnvironmentType::Night_City_Village:
            manager->night_VillageCity = city;
            break;
    }
}

}  // namespace

EnvironmentParts BuildEnvironment(eng::Scene& scene, EnvironmentType environment,
                                  eng::GameObject* city, eng::Light* sun) {
    EnvironmentParts out;
    eng::GameObject* go = scene.CreateObject("Weather Manager");
    auto* rainLoop = go->AddComponent<eng::AudioSource>();
    // The loop stays disabled and silent until WeatherManager::PlayRainSound finds this source on
    // the same object, enables it and gives it a clip.
    rainLoop->playOnAwake = false;
    rainLoop->SetEnabled(false);
    auto* wet = go->AddComponent<WetLook>();
    for (const char* layer : {"road", "sidewalk"}) wet->Add(LayerMaterial(city, layer));
    out.rain = scene.Instantiate(eng::fx::Rain(), go->transform());
    out.weather = go->AddComponent<WeatherManager>();
    out.weather->rainParticles = out.rain->GetComponent<eng::ParticleSystem>();
    out.weather->wetLook = wet;
    // This overrides the level record's environment in WeatherSettings, so day or night follows
    // the scene actually built.
    out.weather->sceneEnvironment = environment;
    if (sun) go->AddComponent<SunFollowsSky>()->sun = sun;
    BuildWaterSurfaces(city);
    AddEnvironmentManager(scene, environment, city);
    return out;
}
