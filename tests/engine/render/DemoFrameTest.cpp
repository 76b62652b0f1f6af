// The demo city rendered offscreen at 1280x720: the sky shows its material's tint and exposure,
// and the rest of the frame holds the lit city.
#include <gtest/gtest.h>

#include <set>

#include "app/demos/RenderDemo.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Sky.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

constexpr int kW = 1280, kH = 720;

class DemoFrame : public ::testing::Test {
protected:
    // Each test gets its own load of the demo scene. A failed ASSERT here makes GoogleTest skip
    // the test body, so the bodies can count on a loaded scene.
    void SetUp() override {
        app::RegisterRenderDemo(gpu_.harness().engine().scenes());
        ASSERT_TRUE(gpu_.harness().engine().scenes().LoadSceneNow("RenderDemo"));
    }
    // What the sky shader should show at pixel (x, y) (top-left origin) for the current sky.
    eng::Vec3 ExpectedSky(int x, int y) const {
        // Rows of the read-back frame count down from the top, while the camera's screen y counts
        // up from the bottom, hence the flip. The half moves the sample to the pixel's centre:
        // pixel (0, 0) becomes the screen point (0.5, 719.5).
        const eng::Camera* cam = eng::Camera::main();
        const eng::ViewRay ray = cam->ScreenPointToRay(
            eng::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(kH - y) - 0.5f));
        const eng::Environment& env = eng::Environment::Get();
        // The frame holds eight bits per channel and cannot show more than 1, so the computed
        // colour is cut to the same range before it is compared.
        return glm::clamp(eng::sky::Evaluate(*env.skybox, ray.direction, env.ToSun()), 0.0f, 1.0f);
    }
    rendertest::Offscreen gpu_{kW, kH};
};

struct SkyCase {
    const char* name;
    eng::Vec4 tint;
    float exposure;
};

TEST_F(DemoFrame, TopRowsShowTheTintedSkyForEveryTintAndExposure) {
    REQUIRE_GL(gpu_);
    const SkyCase cases[] = {{"neutral day", {0.5f, 0.5f, 0.5f, 1}, 1.5f},
                             {"red evening", {0.7f, 0.35f, 0.28f, 1}, 1.2f},
                             {"rainy grey", {65 / 255.0f, 65 / 255.0f, 65 / 255.0f, 1}, 0.5f},
                             {"night", {60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1}, 0.4f}};
    std::vector<eng::Vec3> corners;
    for (const SkyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ExpectedSky reads the same skybox material, so both values must stay as set here until
        // the pixels of this frame have been compared.
        eng::Environment::Get().skybox->SetColor("_Tint", c.tint);
        eng::Environment::Get().skybox->SetFloat("_Exposure", c.exposure);
        const std::vector<uint8_t> frame = gpu_.Frame();
        ASSERT_EQ(frame.size(), static_cast<size_t>(kW * kH * 4));
        // Six rows by fourteen columns (x = 0, 97, ... 1261) make 84 samples per case, spread over
        // the full width.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < kW; x += 97) {
                const eng::Vec3 got = rendertest::Pixel(frame, kW, x, y);
                const eng::Vec3 want = ExpectedSky(x, y);
                // Three steps of an eight-bit channel are allowed for rounding and for differences
                // between the shader's arithmetic and the CPU's.
                EXPECT_NEAR(got.x, want.x, 3.0 / 255) << "pixel " << x << "," << y;
                EXPECT_NEAR(got.y, want.y, 3.0 / 255) << "pixel " << x << "," << y;
                EXPECT_NEAR(got.z, want.z, 3.0 / 255) << "pixel " << x << "," << y;
            }
        corners.push_back(rendertest::Pixel(frame, kW, 0, 0));
    }
    // The cases must really look different, or the comparison above proves nothing.
    for (size_t i = 1; i < corners.size(); ++i)
        EXPECT_GT(glm::distance(corners[i], corners[i - 1]), 0.05f) << "case " << i;
}

TEST_F(DemoFrame, BelowTheSkyTheFrameHoldsTheLitCity) {
    REQUIRE_GL(gpu_);
    const std::vector<uint8_t> frame = gpu_.Frame();
    ASSERT_EQ(frame.size(), static_cast<size_t>(kW * kH * 4));
    std::set<uint32_t> colours;
    long notSky = 0, total = 0;
    // Sampling starts at row 288 and takes every third row and column: 144 rows by 427 columns,
    // 61,488 pixels.
    for (int y = kH * 2 / 5; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
            // Red, green and blue are packed into one integer so that the set counts distinct
            // colours; alpha is left out.
            colours.insert(frame[i] | frame[i + 1] << 8 | frame[i + 2] << 16);
            // A pixel counts as city only if it lies clearly away from the sky computed for that
            // same spot. The threshold of 0.08 equals about 20 of 255 steps in a single channel.
            if (glm::distance(rendertest::Pixel(frame, kW, x, y), ExpectedSky(x, y)) > 0.08f)
                ++notSky;
            ++total;
        }
    EXPECT_GT(colours.size(), 500u) << "the lower frame is nearly flat";
    // With 61,488 samples, more than 46,116 must differ from the sky.
    EXPECT_GT(notSky, total * 3 / 4) << "the lower frame is mostly sky: the city did not draw";
    EXPECT_GT(gpu_.renderer().stats().drawCalls, 10);
}

TEST_F(DemoFrame, LoweringTheExposureDarkensSkyAndCity) {
    REQUIRE_GL(gpu_);
    // Both exposures are set explicitly, so the comparison does not depend on the value the scene
    // came with.
    eng::Environment::Get().skybox->SetFloat("_Exposure", 1.5f);
    const std::vector<uint8_t> day = gpu_.Frame();
    eng::Environment::Get().skybox->SetFloat("_Exposure", 0.4f);
    const std::vector<uint8_t> dusk = gpu_.Frame();
    // The sky is averaged over rows 0 to 143 and the city over rows 360 to 719. The rows between
    // them, where the two may mix, are left out.
    const double skyDay = rendertest::MeanLuminance(day, kW, 0, kH / 5);
    const double skyDusk = rendertest::MeanLuminance(dusk, kW, 0, kH / 5);
    const double cityDay = rendertest::MeanLuminance(day, kW, kH / 2, kH);
    const double cityDusk = rendertest::MeanLuminance(dusk, kW, kH / 2, kH);
    EXPECT_LT(skyDusk, skyDay * 0.5) << "sky " << skyDay << " -> " << skyDusk;
    // The city is lit by the sun too, which the exposure leaves alone; its ambient part drops.
    EXPECT_LT(cityDusk, cityDay * 0.85) << "city " << cityDay << " -> " << cityDusk;
}

}  // namespace
