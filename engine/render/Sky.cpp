#include "engine/render/Sky.h"

#include <algorithm>
#include <cmath>

namespace eng::sky {

namespace {
// Base colours at tint 0.5 and exposure 1; a day runs at exposure 1.5, so these are two thirds
// of the colours seen on screen.
const Vec3 kZenith(0.20f, 0.38f, 0.62f);
const Vec3 kHorizon(0.52f, 0.60f, 0.66f);
const Vec3 kGround(0.30f, 0.31f, 0.32f);
const Vec3 kSunGlow(0.45f, 0.38f, 0.25f);

}  // namespace

Vec3 Scale(const Material& material) {
    const Vec4 tint = material.GetColor("_Tint", Vec4(0.5f, 0.5f, 0.5f, 1));
    return Vec3(tint) * 2.0f * material.GetFloat("_Exposure", 1.0f);
}

std::shared_ptr<Material> CreateMaterial() {
    auto material = Material::Create(ShaderKind::Sky);
    material->SetColor("_Tint", Vec4(0.5f, 0.5f, 0.5f, 1));
    material->SetFloat("_Exposure", 1.5f);
    return material;
}

// Keep in step with the fragment shader kSkyFragment in Shaders.cpp.
Vec3 Evaluate(const Material& material, Vec3 direction, Vec3 toSun) {
    const float h = direction.y;
    Vec3 base;
    if (h >= 0) {
        base = glm::mix(kHorizon, kZenith, std::pow(std::min(h, 1.0f), 0.55f));
    } else {
        base = glm::mix(kHorizon, kGround, std::min(1.0f, -h * 4.0f));
    }
    const float s = std::max(0.0f, glm::dot(direction, toSun));
    base += kSunGlow * (std::pow(s, 6.0f) * 0.35f + std::pow(s, 300.0f) * 1.6f);
    return base * Scale(material);
}

Vec3 HorizonColor(const Material& material) {
    return kHorizon * Scale(material);
}

}  // namespace eng::sky
