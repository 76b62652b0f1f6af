#include "game/level/SnowRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Texture.h"

namespace {

constexpr int kSize = 128;

/// Smooth value noise on a grid of `cells` per side that wraps round the tile.
class TileNoise {
public:
    TileNoise(int cells, uint32_t seed)
        : cells_(cells), values_(static_cast<size_t>(cells * cells)) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(0, 1);
        for (float& v : values_) v = u(rng);
    }
    float At(float x, float y) const {
        const float fx = x * static_cast<float>(cells_) / kSize,
                    fy = y * static_cast<float>(cells_) / kSize;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = Smooth(fx - static_cast<float>(x0)),
                    ty = Smooth(fy - static_cast<float>(y0));
        const float a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1),
                    d = Value(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Value(int x, int y) const {
        const int w = ((x % cells_) + cells_) % cells_, h = ((y % cells_) + cells_) % cells_;
        return values_[static_cast<size_t>(h * cells_ + w)];
    }
    int cells_;
    std::vector<float> values_;
};

}  // namespace

std::shared_ptr<eng::Texture> SnowRoadTexture() {
    static std::shared_ptr<eng::Texture> texture = [] {
        const TileNoise drifts(4, 11), ripples(16, 23), grain(64, 37), wear(8, 53);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> glint(0, 999);
        std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize * 4));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const float h = drifts.At(fx, fy) * 0.55f + ripples.At(fx, fy) * 0.3f +
                                grain.At(fx, fy) * 0.15f;
                // Hollows of the drifts lie in a cool blue shade, the crests near white.
                const float light = 0.74f + 0.24f * h;
                float r = light * (0.93f + 0.05f * h), g = light * (0.96f + 0.03f * h), b = light;
                if (glint(rng) < 6) r = g = b = 1.0f;
                uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
                p[0] = static_cast<uint8_t>(255 * std::min(1.0f, r));
                p[1] = static_cast<uint8_t>(255 * std::min(1.0f, g));
                p[2] = static_cast<uint8_t>(255 * std::min(1.0f, b));
                // Worn through to slush and asphalt where traffic packed the snow away.
                const float worn = wear.At(fx, fy) * 0.7f + grain.At(fx, fy) * 0.3f;
                p[3] = worn > 0.76f ? 255 : 0;
            }
        auto t = eng::Texture::FromRGBA(kSize, kSize, px.data());
        // Road coordinates run in metres far past 1: without repeat every road took the
        // texture's edge pixel, a different one at each mip level.
        t->SetRepeat(true);
        return t;
    }();
    return texture;
}
