#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::textures {

namespace {

constexpr int kBay = 64;

std::shared_ptr<Texture> MakeFacade(bool lit) {
    std::vector<uint8_t> px(kBay * kBay * 4);
    auto put = [&](int x, int y, int r, int g, int b, int a) {
        uint8_t* p = &px[static_cast<size_t>((y * kBay + x) * 4)];
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
        p[3] = static_cast<uint8_t>(a);
    };
    // Row 0 is the top of a bay: wall, then the window from row 14 to 46, a sill below it.
    for (int y = 0; y < kBay; ++y)
        for (int x = 0; x < kBay; ++x) {
            const bool frame = x >= 12 && x < 52 && y >= 14 && y < 48;
            const bool glass = x >= 14 && x < 50 && y >= 16 && y < 46;
            const bool mullion = glass && (x == 31 || x == 32);
            const bool sill = x >= 10 && x < 54 && y >= 48 && y < 51;
            if (glass && !mullion) {
                const float t = static_cast<float>(y - 16) / 30.0f;  // 0 top .. 1 bottom
                if (lit) {
                    const int v = static_cast<int>(235 - 40 * t);
                    put(x, y, v, static_cast<int>(v * 0.82f), static_cast<int>(v * 0.52f), 0);
                } else {
                    // Sky reflected at the top, darker below: reads as glass at any size.
                    const int r = static_cast<int>(120 - 70 * t),
                              g = static_cast<int>(150 - 75 * t),
                              b = static_cast<int>(180 - 70 * t);
                    put(x, y, r, g, b, 0);
                }
            } else if (frame || mullion) {
                put(x, y, 225, 225, 220, 0);
            } else if (sill) {
                put(x, y, 200, 198, 192, 0);
            } else {
                // Faint horizontal band between floors keeps tall walls from looking flat.
                const int shade = (y >= 58) ? 228 : 255;
                put(x, y, shade, shade, shade, 255);
            }
        }
    auto texture = Texture::FromRGBA(kBay, kBay, px.data(), true);
    texture->SetRepeat(true);
    return texture;
}

std::shared_ptr<Texture> MakeDot(int w, int h, float sharp) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
            const float d = std::sqrt(dx * dx * sharp + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * a * 255);
        }
    return Texture::FromRGBA(w, h, px.data(), true);
}

}  // namespace

std::shared_ptr<Texture> Facade(bool lit) {
    static std::shared_ptr<Texture> day = MakeFacade(false), night = MakeFacade(true);
    return lit ? night : day;
}

std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = MakeDot(32, 32, 1.0f);
    return dot;
}

std::shared_ptr<Texture> Streak() {
    static std::shared_ptr<Texture> streak = MakeDot(8, 32, 1.0f);
    return streak;
}

}  // namespace eng::textures
