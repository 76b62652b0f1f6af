#include "game/environment/WaterSurfaces.h"

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/environment/WaterWaves.h"

namespace {

// One repeat of the ripple texture covers this many metres of water.
constexpr float kRippleMetres = 9.0f;

}  // namespace

std::shared_ptr<eng::Texture> RippleTexture() {
    static std::shared_ptr<eng::Texture> texture = [] {
        const int n = 64;
        const float k = 2.0f * 3.14159265f / static_cast<float>(n);
        std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                // Two crossing wave trains, whole periods across the tile so it repeats cleanly.
                const float w = std::sin((fx * 2 + fy) * k) * 0.6f +
                                std::sin((fy * 3 - fx) * k + std::sin(fx * k) * 1.5f) * 0.4f;
                uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
                const bool crest = w > 0.78f;
                const float shade = crest ? 0.92f : 0.78f + 0.2f * (w * 0.5f + 0.5f);
                p[0] = static_cast<uint8_t>(255 * shade * (crest ? 0.85f : 1.0f));
                p[1] = static_cast<uint8_t>(255 * shade * (crest ? 0.95f : 1.0f));
                p[2] = static_cast<uint8_t>(255 * shade);
                p[3] = crest ? 0 : 255;
            }
        auto t = eng::Texture::FromRGBA(n, n, px.data());
        t->SetRepeat(true);
        return t;
    }();
    return texture;
}

std::vector<WaterWaves*> BuildWaterSurfaces(eng::GameObject* city) {
    std::vector<WaterWaves*> out;
    eng::Transform* group = city ? city->transform()->Find("water") : nullptr;
    if (!group) return out;
    for (int i = 0; i < group->childCount(); ++i) {
        eng::GameObject* surface = group->GetChild(i)->gameObject();
        auto* renderer = surface->GetComponent<eng::MeshRenderer>();
        if (!renderer || !renderer->material) continue;
        // Its own material, so its scrolling starts and stops with its own visibility, and a
        // renderer of its own outside the merged static batches.
        auto material = std::make_shared<eng::Material>(*renderer->material);
        material->mainTexture = RippleTexture();
        material->mainTextureScale = eng::Vec2(1.0f / kRippleMetres);
        renderer->material = material;
        renderer->SetStatic(false);
        auto* waves = surface->AddComponent<WaterWaves>();
        waves->material = material;
        out.push_back(waves);
    }
    return out;
}
