#include "game/environment/EnvironmentManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"

eng::GameObject* EnvironmentManager::SpawnEnv(EnvironmentType type, int level) {
    switch (type) {
        case EnvironmentType::Day_City:
            ChangeSkybox(daySkyBox);
            return day_City.Get();
        case EnvironmentType::Day_City_Village:
            ChangeSkybox(daySkyBox);
            return day_VillageCity.Get();
        case EnvironmentType::Night_City:
            ChangeSkybox(nightSkyBox);
            return night_City.Get();
        case EnvironmentType::Night_City_Village:
            ChangeSkybox(nightSkyBox);
            return night_VillageCity.Get();
    }
    eng::log::Error("Unknwon Env Type");
    (void)level;
    return nullptr;
}

void EnvironmentManager::ChangeSkybox(std::shared_ptr<eng::Material> material) {
    // The renderer reads the ambient light from the sky every frame, so there is nothing more to
    // refresh; a missing material would leave the scene without a sky, so it keeps the old one.
    if (material) eng::Environment::Get().skybox = std::move(material);
}
