/*
 * Renders the badge scene twice in an offscreen engine, over a black and over a white matte, and
 * works out colour and transparency from the difference. RenderBusBadge sets up preferences,
 * engine, palette and scene in that order, FrameOver recolours the matte and reads the pixels
 * back, and Matte combines both frames into the small icon.
 */
#include "tools/icon/BadgeRender.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "game/core/GamePalette.h"
#include "tools/icon/BusBadge.h"

namespace {

constexpr int kSupersample = 4;

std::vector<uint8_t> FrameOver(eng::Engine& engine, const eng::Renderer& renderer,
                               eng::Vec4 matte) {
    // Finds the image by the name BuildBusBadge gives it, so the two must stay in step.
    engine.scenes().activeScene().Find("Matte")->GetComponent<eng::Image>()->color = matte;
    engine.RunFrames(2);
    return renderer.ReadPixels();
}

/// Undoes the blend: over black a pixel is alpha * colour, over white it is that plus
/// (1 - alpha), so the two frames give both. Averages kSupersample² pixels into one.
std::vector<uint8_t> Matte(const std::vector<uint8_t>& black, const std::vector<uint8_t>& white,
                           int size) {
    const int big = size * kSupersample;
    std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float premultiplied[3] = {0, 0, 0}, alpha = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    // Index of one sample in the large frame: for size 16 the frame is 64 wide,
                    // and output pixel x = 1 covers samples 4 to 7.
                    const size_t i = (static_cast<size_t>(y * kSupersample + sy) * big +
                                      static_cast<size_t>(x * kSupersample + sx)) *
                                     4;
                    float gap = 0;
                    for (size_t c = 0; c < 3; ++c) {
                        premultiplied[c] += black[i + c] / 255.0f;
                        gap += (white[i + c] - black[i + c]) / 255.0f;
                    }
                    // Half-transparent red reads (128, 0, 0) over black and (255, 127, 127) over
                    // white. Each channel's gap is 127/255, so alpha is about 0.5.
                    alpha += std::clamp(1.0f - gap / 3.0f, 0.0f, 1.0f);
                }
            uint8_t* px = &out[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4];
            // Both sums run over the same samples, so their count cancels in the division. Clear
            // samples add nothing to either, which keeps soft edges from darkening; a fully clear
            // pixel becomes black instead of dividing by zero.
            for (size_t c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>(
                    alpha > 0 ? std::lround(std::min(1.0f, premultiplied[c] / alpha) * 255) : 0);
            // Here the sum needs the real average: 8 opaque samples of 16 give 0.5, stored as 128.
            px[3] =
                static_cast<uint8_t>(std::lround(alpha / (kSupersample * kSupersample) * 255.0f));
        }
    return out;
}

}  // namespace

std::vector<uint8_t> RenderBusBadge(int size) {
    eng::Preferences prefs("");
    eng::Preferences::SetCurrent(&prefs);
    std::vector<uint8_t> icon;
    {
        // The inner scope destroys the engine while the preferences it runs with are still
        // current.
        eng::Engine engine;
        const int big = size * kSupersample;
        auto& renderer = engine.AddSystem<eng::Renderer>(
            eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, big, big, "", false});
        if (renderer.hasGL()) {
            // Must come before the scene loads, since the builder takes its colours from the theme
            // as it runs.
            ApplyGamePalette();
            engine.scenes().Register("BusBadge", BuildBusBadge);
            engine.scenes().LoadSceneNow("BusBadge");
            const std::vector<uint8_t> black = FrameOver(engine, renderer, {0, 0, 0, 1});
            const std::vector<uint8_t> white = FrameOver(engine, renderer, {1, 1, 1, 1});
            // Matte indexes both frames without bounds checks, so a frame of another size leaves
            // the icon empty.
            if (black.size() == white.size() &&
                black.size() == static_cast<size_t>(big) * static_cast<size_t>(big) * 4)
                icon = Matte(black, white, size);
        }
    }
    eng::Preferences::SetCurrent(nullptr);
    return icon;
}
