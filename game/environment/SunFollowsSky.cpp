#include "game/environment/SunFollowsSky.h"

#include <algorithm>

#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace {
float Exposure() {
    return eng::Environment::Get().skybox->GetFloat("_Exposure", 1.0f);
}
}  // namespace

void SunFollowsSky::LateUpdate() {
    eng::Light* s = sun.Get();
    if (!s) return;
    if (referenceExposure_ <= 0) {
        // Taken after the first frame's Start calls, once the weather has set the level's sky.
        referenceExposure_ = Exposure();
        fullIntensity = s->intensity;
        if (referenceExposure_ <= 0) return;
    }
    const float share = std::clamp(Exposure() / referenceExposure_, minShare, 1.0f);
    s->intensity = fullIntensity * share;
}
