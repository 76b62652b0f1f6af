#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/support/Harness.h"

namespace rendertest {

/// A headless engine harness plus a real offscreen renderer (Mesa on EGL, no display).
class Offscreen {
public:
    explicit Offscreen(int width = 320, int height = 180,
                       eng::RenderSettings::Mode mode = eng::RenderSettings::Mode::Offscreen,
                       eng::RenderSettings::Api api = eng::RenderSettings::Api::Default);
    test::Harness& harness() { return harness_; }
    eng::Renderer& renderer() { return *renderer_; }
    /// Steps one frame and returns it, top row first.
    std::vector<uint8_t> Frame();

private:
    test::Harness harness_;
    eng::Renderer* renderer_;
};

/// RGB of pixel (x, y), top-left origin, in 0..1.
eng::Vec3 Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y);
/// Mean of 0.299 R + 0.587 G + 0.114 B over rows [y0, y1).
double MeanLuminance(const std::vector<uint8_t>& rgba, int width, int y0, int y1);

/// An unlit material of one colour: what a test draws when only coverage matters.
inline std::shared_ptr<eng::Material> Flat(eng::Vec4 colour) {
    auto m = eng::Material::Create(eng::ShaderKind::Unlit);
    m->color = colour;
    return m;
}

}  // namespace rendertest

/// Skips the test only when this machine has no EGL device at all; a device that exists but
/// fails to give a context is a failure.
#define REQUIRE_GL(offscreen)                                                                  \
    do {                                                                                       \
        if (!(offscreen).renderer().hasGL()) {                                                 \
            if (!eng::GlContext::OffscreenDeviceExists())                                      \
                GTEST_SKIP() << "no EGL device on this machine: offscreen rendering untested"; \
            FAIL() << "an EGL device exists but the renderer could not create GL 3.3";         \
        }                                                                                      \
    } while (0)
