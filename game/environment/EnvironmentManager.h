#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameMode.h"

namespace eng {
class GameObject;
class Material;
}  // namespace eng

/// The sky material and environment object for each environment type. A gameplay scene holds
/// its own environment only, so the other objects stay unset (and come back as none).
class EnvironmentManager : public eng::Behaviour {
public:
    std::shared_ptr<eng::Material> daySkyBox, nightSkyBox;
    eng::Ref<eng::GameObject> day_City, day_VillageCity, night_City, night_VillageCity;

    /// Puts the type's sky on the scene and returns its environment object; any other value
    /// logs "Unknwon Env Type" and returns none. `level` is the level it is for (logged).
    eng::GameObject* SpawnEnv(EnvironmentType type, int level);
    /// Puts `material` on the scene's sky; the lighting follows it at once (null is refused).
    void ChangeSkybox(std::shared_ptr<eng::Material> material);
};
