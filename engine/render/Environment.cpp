/*
 * Holds the process-wide environment and derives the sun direction, ambient colours and fog colour
 * from it on demand. Ambient and fog read the sky material, so they need a non-null skybox, which
 * Get() restores before handing the environment out.
 */
#include "engine/render/Environment.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sky.h"

namespace eng {

Environment& Environment::Get() {
    static Environment env = [] {
        Environment e;
        e.skybox = sky::CreateMaterial();
        return e;
    }();
    if (!env.skybox) env.skybox = sky::CreateMaterial();
    return env;
}

void Environment::Reset() {
    Environment fresh;
    fresh.skybox = sky::CreateMaterial();
    // Assigns into the existing object, so references obtained from Get() stay valid.
    Get() = fresh;
}

Light* Environment::ActiveSun() const {
    if (Light* s = sun.Get(); s && s->isActiveAndEnabled()) return s;
    for (Light* l : RenderWorld::Get().lights)
        if (l->type == Light::Type::Directional) return l;
    return nullptr;
}

Vec3 Environment::ToSun() const {
    // A light shines along its forward axis, so the way to the sun is the opposite.
    if (const Light* s = ActiveSun()) return -s->gameObject()->transform()->forward();
    return glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));
}

void Environment::Ambient(Vec3& skyOut, Vec3& groundOut) const {
    if (ambientSource == AmbientSource::Flat) {
        skyOut = groundOut = ambientColor * ambientIntensity;
        return;
    }
    // Average of the upper sky (without the sun disc) lights faces pointing up; the ground
    // colour, darker, lights faces pointing down, which gives boxes their soft shading.
    const Vec3 toSun = ToSun();
    // Horizontal direction away from the sun. The small upward term avoids normalising a zero
    // vector when the sun is straight overhead.
    const Vec3 away = glm::normalize(Vec3(-toSun.x, 0.0f, -toSun.z) + Vec3(0, 0.001f, 0));
    const Vec3 up = sky::Evaluate(*skybox, Vec3(0, 1, 0), away);
    const Vec3 side = sky::Evaluate(*skybox, glm::normalize(Vec3(away.x, 0.3f, away.z)), away);
    skyOut = (up * 0.5f + side * 0.5f) * 0.85f * ambientIntensity;
    groundOut = sky::HorizonColor(*skybox) * Vec3(0.42f, 0.40f, 0.38f) * ambientIntensity;
}

Vec3 Environment::EffectiveFogColor() const {
    return fogFromSky ? sky::HorizonColor(*skybox) : fogColor;
}

}  // namespace eng
