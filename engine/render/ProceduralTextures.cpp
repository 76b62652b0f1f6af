/*
 * Computes small RGBA images pixel by pixel and hands them to Texture::FromRGBA. The public
 * functions keep their results in function-local statics, so the work is done on the first call
 * and later calls share the same texture. In the facades alpha marks where the building's colour
 * applies, while in the soft shapes the colour is plain white and alpha alone carries the form.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::textures {

namespace {

// Pixels along one bay edge. At 3.2 m per bay that is 20 pixels per metre, so the 40-pixel window
// frame is 2 m wide.
constexpr int kBay = 64;

// `bays` x `bays` window bays; at night a single bay is lit, a block of them lights some.
std::shared_ptr<Texture> MakeFacade(bool night, int bays) {
    const int kBays = bays, kSide = kBay * bays;
    std::vector<uint8_t> px(static_cast<size_t>(kSide * kSide * 4));
    // Values are narrowed to bytes without clamping, so callers must stay within 0 to 255.
    auto put = [&](int x, int y, int r, int g, int b, int a) {
        uint8_t* p = &px[static_cast<size_t>((y * kSide + x) * 4)];
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
        p[3] = static_cast<uint8_t>(a);
    };
    // A fixed seed lights the same windows on every run.
    uint32_t rng = 12345;
    for (int by = 0; by < kBays; ++by)
        for (int bx = 0; bx < kBays; ++bx) {
            rng = rng * 1664525u + 1013904223u;
            // The top byte decides, as the low bits of such a generator repeat quickly. Of its 256
            // values 135 pass (0-44, 100-144 and 200-244), so about 53% of the windows are lit.
            const bool lit = night && (bays == 1 || (rng >> 24) % 100 < 45);
            const float warmth = 0.85f + 0.15f * static_cast<float>((rng >> 16) & 255) / 255.0f;
            // Row 0 of a bay is its top: wall, the window from row 14 to 48, a sill below it.
            for (int y = 0; y < kBay; ++y)
                for (int x = 0; x < kBay; ++x) {
                    const int X = bx * kBay + x, Y = by * kBay + y;
                    // The areas are nested: glass lies inside frame, so the branches below must
                    // test glass first. What is left for the frame is a border 2 pixels wide.
                    const bool frame = x >= 12 && x < 52 && y >= 14 && y < 48;
                    const bool glass = x >= 14 && x < 50 && y >= 16 && y < 46;
                    const bool mullion = glass && (x == 31 || x == 32);
                    const bool sill = x >= 10 && x < 54 && y >= 48 && y < 51;
                    const float t = static_cast<float>(y - 16) / 30.0f;  // 0 top .. 1 bottom
                    // Lit glass fades from 235 at the top to about 196 at the bottom, times the
                    // warmth of this window. Less green and still less blue make it yellowish.
                    if (glass && !mullion && lit) {
                        const float v = (235 - 40 * t) * warmth;
                        put(X, Y, static_cast<int>(v), static_cast<int>(v * 0.82f),
                            static_cast<int>(v * 0.5f), 0);
                    } else if (glass && !mullion) {
                        // Sky reflected at the top, darker below: reads as glass at any size.
                        const float k = night ? 0.35f : 1.0f;
                        put(X, Y, static_cast<int>((120 - 70 * t) * k),
                            static_cast<int>((150 - 75 * t) * k),
                            static_cast<int>((180 - 70 * t) * k), 0);
                    } else if (frame || mullion || sill) {
                        // Unpainted, so dimmed at night or the frames would glow.
                        const int v = static_cast<int>((sill ? 200 : 225) * (night ? 0.3f : 1.0f));
                        put(X, Y, v, v, v - 4, 0);
                    } else {
                        // A faint band between floors keeps tall walls from looking flat.
                        const int shade = y >= 58 ? 228 : 255;
                        put(X, Y, shade, shade, shade, 255);
                    }
                }
        }
    auto texture = Texture::FromRGBA(kSide, kSide, px.data(), true);
    // Needed because wall coordinates run far outside 0 to 1.
    texture->SetRepeat(true);
    return texture;
}

// Pixel centres are mapped to -1..1 on both axes, so the shape fills the image whatever its
// proportions, and alpha is 0 from distance 1 outward. Squaring softens the falloff: next to the
// centre of a 32 x 32 dot the distance is 0.044, giving an alpha of 232. A sharp value above 1
// narrows the shape sideways.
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

std::shared_ptr<Texture> Facade(bool night) {
    static std::shared_ptr<Texture> day = MakeFacade(false, 1), dark = MakeFacade(true, 1);
    return night ? dark : day;
}

std::shared_ptr<Texture> FacadeBlock(bool night) {
    // The first call paints both versions, whichever was asked for, so switching later only picks
    // another pointer.
    static std::shared_ptr<Texture> day = MakeFacade(false, 4), dark = MakeFacade(true, 4);
    return night ? dark : day;
}

std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = MakeDot(32, 32, 1.0f);
    return dot;
}

std::shared_ptr<Texture> SoftRect() {
    static std::shared_ptr<Texture> rect = [] {
        constexpr int n = 32;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Rises from the border and is full once the pixel is 0.45 of the half-width
                // inside. With 32 pixels, index 0 gives 0.07, index 6 gives 0.90, and 7 to 24 give
                // 1.
                auto edge = [](int i) {
                    const float c = (static_cast<float>(i) + 0.5f) / n * 2 - 1;
                    return std::clamp((1.0f - std::abs(c)) / 0.45f, 0.0f, 1.0f);
                };
                const float a = edge(x) * edge(y);
                uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // The curve a * a * (3 - 2 * a) flattens both ends of the ramp, so no hard line
                // shows where the fade starts or stops.
                p[3] = static_cast<uint8_t>(a * a * (3 - 2 * a) * 255);
            }
        return Texture::FromRGBA(n, n, px.data(), true);
    }();
    return rect;
}

std::shared_ptr<Texture> Streak() {
    // Relative to its image this is the same round falloff as the dot; it looks like a streak when
    // drawn on a narrow quad.
    static std::shared_ptr<Texture> streak = MakeDot(8, 32, 1.0f);
    return streak;
}

}  // namespace eng::textures
