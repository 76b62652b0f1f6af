/*
 * Draws small scenes offscreen and judges the water and the sky by their pixels, not just by the
 * state of their components. The water test takes one pond through being seen, lost from view and
 * seen again, and compares whole frames. The sky tests let the weather run for a set time, then
 * compare the middle pixel with the colour that the sky formula gives for the same direction.
 * Ripples move with each frame drawn, so the number and order of the Frame calls matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"
#include "game/core/LevelDataContainer.h"
#include "game/environment/WaterSurfaces.h"
#include "game/environment/WaterWaves.h"
#include "game/environment/WeatherManager.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

constexpr int kW = 160, kH = 90;

// Counts pixels, not channels: the break leaves a pixel at its first colour channel that differs
// by minDelta or more. With minDelta 6, going from (10, 20, 30) to (10, 27, 40) counts once. The
// fourth byte of each pixel is ignored, and buffers of unequal length are compared up to the end
// of the shorter.
int DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int minDelta) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) >= minDelta) {
                ++n;
                break;
            }
    return n;
}

TEST(WaterPixels, TheRipplesScrollWhileSeenAndStartOverFromZeroWhenSeenAgain) {
    rendertest::Offscreen shot(kW, kH);
    REQUIRE_GL(shot);
    eng::Transform* cam = nullptr;
    WaterWaves* waves = nullptr;
    shot.harness().Build([&](eng::Scene& s) {
        eng::GameObject* camObject = s.CreateObject("Camera");
        camObject->AddComponent<eng::Camera>();
        cam = camObject->transform();
        // BuildWaterSurfaces is handed the city and has to find the pond two levels below it; one
        // pond must give exactly one WaterWaves.
        eng::GameObject* city = s.CreateObject("City");
        eng::GameObject* group = s.CreateObject("water", city->transform());
        eng::GameObject* pond = s.CreateObject("water_0", group->transform());
        eng::MeshBuilder mb;
        mb.Plane(eng::Vec3(0), eng::Vec2(60, 60));
        auto material = eng::Material::Create(eng::ShaderKind::Lit);
        material->color = eng::Vec4(0.15f, 0.35f, 0.52f, 1);
        pond->AddComponent<eng::MeshRenderer>(mb.Build(), material);
        const auto all = BuildWaterSurfaces(city);
        ASSERT_EQ(all.size(), 1u);
        waves = all[0];
    });
    auto lookAtWater = [&] {
        // Twelve units up and twelve back looks down at 45 degrees on the middle of the 60 by 60
        // plane.
        cam->SetPosition({0, 12, -12});
        cam->LookAt(eng::Vec3(0));
    };
    lookAtWater();
    // The first frame is not kept, because it is the one that finds the water in view; scrolling
    // shows from the next. The second and third frames serve as the reference for the restart
    // below.
    shot.Frame();
    const auto second = shot.Frame();
    const auto third = shot.Frame();
    EXPECT_TRUE(waves->isVisible);
    EXPECT_GT(DifferentPixels(second, third, 1), 0) << "it scrolls every frame";
    for (int i = 0; i < 40; ++i) shot.Frame();
    const auto later = shot.Frame();
    // More than 1440 of the 14400 pixels must change by at least 6 steps of 255, so a faint
    // flicker is not enough.
    EXPECT_GT(DifferentPixels(second, later, 6), kW * kH / 10) << "the ripples moved";
    EXPECT_GT(waves->material->mainTextureOffset.y, 0.05f);

    cam->SetRotation(eng::math::Euler(-60, 180, 0));  // up at the sky, away from the water
    shot.Frame();
    shot.Frame();
    EXPECT_FALSE(waves->isVisible);
    // A copy, so that it keeps the old value if the material's offset moves on.
    const eng::Vec2 stoppedAt = waves->material->mainTextureOffset;
    for (int i = 0; i < 10; ++i) shot.Frame();
    EXPECT_EQ(waves->material->mainTextureOffset, stoppedAt) << "no scrolling out of view";

    // The frame that finds it in view again still shows where it stopped; from the next one
    // on it scrolls from offset zero again, frame for frame as the first time.
    lookAtWater();
    // Dropped like the very first frame, so that againSecond and againThird stand at the same
    // place in the scroll as second and third. A difference of a single step is let through as
    // rounding.
    shot.Frame();
    const auto againSecond = shot.Frame();
    const auto againThird = shot.Frame();
    EXPECT_EQ(DifferentPixels(second, againSecond, 2), 0) << "seen again, it starts over";
    EXPECT_EQ(DifferentPixels(third, againThird, 2), 0);
}

// One weather to photograph. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct SkyShot {
    int level;
    double seconds;  // how long the weather has run
    const char* name;
};

class SkyPixels : public ::testing::TestWithParam<SkyShot> {};

/// The sky the camera shows is the sky material's colour with the weather's tint and exposure.
TEST_P(SkyPixels, TheSkyShowsTheWeathersTintAndExposure) {
    const SkyShot c = GetParam();
    rendertest::Offscreen shot(2 * kW, 2 * kH);
    REQUIRE_GL(shot);
    // The level is chosen before the scene is built, so that the WeatherManager finds it when it
    // starts.
    eng::DataAssets::Reset<LevelDataContainer>().selectedLevel = c.level;
    eng::Camera* cam = nullptr;
    WeatherManager* weather = nullptr;
    shot.harness().Build([&](eng::Scene& s) {
        eng::GameObject* go = s.CreateObject("Camera");
        cam = go->AddComponent<eng::Camera>();
        cam->farClipPlane = 500;
        // Tilted 25 degrees upwards, so that the middle of the picture shows sky.
        go->transform()->SetRotation(eng::math::Euler(-25, 40, 0));
        eng::GameObject* w = s.CreateObject("Weather Manager");
        eng::GameObject* rain = s.Instantiate(eng::fx::Rain(), w->transform());
        weather = w->AddComponent<WeatherManager>();
        weather->rainParticles = rain->GetComponent<eng::ParticleSystem>();
    });
    shot.Frame();
    // At 60 steps a second, 0.5 s is 30 steps and 11.5 s is 690.
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames; ++i) shot.harness().Step();
    const auto frame = shot.Frame();
    const eng::Vec3 dir = cam->ViewportPointToRay({0.5f, 0.5f}).direction;
    // Clamped to 0..1 because the 8-bit frame cannot hold anything brighter or darker.
    const eng::Vec3 expected =
        glm::clamp(eng::sky::Evaluate(*eng::Environment::Get().skybox, glm::normalize(dir),
                                      eng::Environment::Get().ToSun()),
                   eng::Vec3(0), eng::Vec3(1));
    // The picture is 320 by 180, so (kW, kH), which is (160, 90), is its middle and matches the
    // viewport ray through (0.5, 0.5).
    const eng::Vec3 seen = rendertest::Pixel(frame, 2 * kW, kW, kH);
    EXPECT_NEAR(seen.x, expected.x, 5 / 255.0) << c.name;
    EXPECT_NEAR(seen.y, expected.y, 5 / 255.0) << c.name;
    EXPECT_NEAR(seen.z, expected.z, 5 / 255.0) << c.name;
    if (weather->IsRaining()) {
        // The same view without the drops: the streaks are what differs.
        weather->rainParticles->Stop(true);
        const auto dry = shot.Frame();
        // At least 81 of the 57600 pixels must differ by 8 steps or more.
        EXPECT_GT(DifferentPixels(frame, dry, 8), 80) << "rain streaks show against the sky";
    }
}

// Only the rainy day runs for 11.5 s: it darkens for over ten seconds before its rain, while the
// other skies are there from the start.
INSTANTIATE_TEST_SUITE_P(Weather, SkyPixels,
                         ::testing::Values(SkyShot{0, 0.5, "day"}, SkyShot{3, 0.5, "night"},
                                           SkyShot{9, 11.5, "rainy_day"},
                                           SkyShot{6, 0.5, "rainy_night"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
