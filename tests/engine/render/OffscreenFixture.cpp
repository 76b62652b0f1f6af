/*
 * Sets up a renderer inside a test harness, steps it a frame at a time and measures the pixels
 * read back. The constructor resets the shared environment and screen settings before it adds the
 * renderer; MeanLuminance samples a returned frame through Pixel.
 */
#include "tests/engine/render/OffscreenFixture.h"

#include <cstdlib>

#include "engine/render/Environment.h"
#include "engine/render/Screen.h"

namespace rendertest {

namespace {
// Tests run in parallel processes; llvmpipe would start two threads per core in each.
bool LimitRasterThreads() {
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}
}  // namespace

Offscreen::Offscreen(int width, int height, eng::RenderSettings::Mode mode,
                     eng::RenderSettings::Api api) {
    // The static runs the limit once per process, before the first renderer is added; the final 0
    // given to setenv keeps a value already set outside.
    static const bool limited = LimitRasterThreads();
    (void)limited;
    eng::Environment::Reset();
    eng::Screen::SetRenderScale(1.0f);
    eng::Screen::SetQualityLevel(2);
    renderer_ = &harness_.engine().AddSystem<eng::Renderer>(
        eng::RenderSettings{mode, width, height, "test", false, api});
}

std::vector<uint8_t> Offscreen::Frame() {
    harness_.Step();
    return renderer_->ReadPixels();
}

eng::Vec3 Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // Four bytes a pixel: at width 64, pixel (32, 32) starts at (32 * 64 + 32) * 4 = 8320.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return eng::Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
}

double MeanLuminance(const std::vector<uint8_t>& rgba, int width, int y0, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width; ++x) {
            const eng::Vec3 p = Pixel(rgba, width, x, y);
            sum += 0.299 * p.x + 0.587 * p.y + 0.114 * p.z;
            ++n;
        }
    return n ? sum / static_cast<double>(n) : 0.0;
}

}  // namespace rendertest
