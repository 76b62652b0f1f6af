/*
 * Checks how particle systems emit, age, stop and draw. Two effects come from ready-made
 * templates, a burst and rain, while the other cases set up a bare system by hand. Time reaches a
 * system in two ways: harness frames, or direct Simulate calls that advance it alone, which lets a
 * test choose the exact interval. The last case renders one motionless particle and reads the
 * pixels back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace {

using eng::ParticleSystem;
using eng::Vec3;

TEST(ParticleSystem, OneShotBurstEmitsOnceThenDiesOutHeadless) {
    rendertest::Offscreen headless(64, 64, eng::RenderSettings::Mode::Headless);
    ParticleSystem* burst = nullptr;
    headless.harness().Build([&](eng::Scene& s) {
        burst = s.Instantiate(eng::fx::CoinBurst())->GetComponent<ParticleSystem>();
    });
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 40);
    // The burst's lifetimes have to end between the two checks: all 40 are alive at 0.5 s and none
    // at 1.5 s.
    headless.harness().StepSeconds(0.5);
    EXPECT_EQ(burst->particleCount(), 40) << "nothing dies before its lifetime";
    EXPECT_LT(burst->particles().front().velocity.y, 4.0f) << "gravity pulls";
    headless.harness().StepSeconds(1.0);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying()) << "a one-shot does not loop";
    EXPECT_FALSE(burst->isAlive());
    burst->Play();
    // Checked without a step, so Play itself must have emitted the burst again after the system
    // had run dry.
    EXPECT_EQ(burst->particleCount(), 40) << "play starts from the beginning, burst included";
}

TEST(ParticleSystem, RainFollowsTheCameraWhilePlayingAndStopsEmittingOnStop) {
    test::Harness h;
    ParticleSystem* rain = nullptr;
    eng::GameObject* cam = nullptr;
    h.Build([&](eng::Scene& s) {
        cam = s.CreateObject("Camera");
        cam->AddComponent<eng::Camera>();
        rain = s.Instantiate(eng::fx::Rain())->GetComponent<ParticleSystem>();
    });
    EXPECT_FALSE(rain->isPlaying()) << "rain waits for the weather";
    // Simulating a system that is not playing must emit nothing, even though time passes.
    rain->Simulate(0.1f);
    EXPECT_EQ(rain->particleCount(), 0);
    // Moved far from the origin before playing, so drops emitted around the old position would
    // fail the range check below.
    cam->transform()->SetPosition(Vec3(500, 3, -200));
    rain->Play();
    // Thirty steps add up to one second of rain, in slices short enough to resemble ordinary
    // frames.
    for (int i = 0; i < 30; ++i) rain->Simulate(1.0f / 30);
    EXPECT_GT(rain->particleCount(), 1000);
    const Vec3 centre = rain->gameObject()->transform()->position();
    EXPECT_LT(glm::distance(centre, Vec3(500, 3, -200) + rain->followOffset), 1e-3f);
    for (const auto& p : rain->particles()) {
        EXPECT_LT(p.velocity.y, 0.0f);
        EXPECT_LT(std::abs(p.position.x - 500.0f), 21.0f);
    }
    rain->Stop();
    // Drops already falling live out their time after Stop, so the count may only shrink from here
    // on.
    rain->Simulate(0.1f);
    const int after = rain->particleCount();
    rain->Simulate(0.1f);
    EXPECT_LE(rain->particleCount(), after) << "no new drops after Stop";
    // Two more seconds outlast the remaining drops, so the system drains without being cleared.
    for (int i = 0; i < 20; ++i) rain->Simulate(0.1f);
    EXPECT_EQ(rain->particleCount(), 0);
    rain->Play();
    // Exactly 7 shows that Play alone releases no rain; the steady emission needs simulated time.
    rain->Emit(7);
    EXPECT_EQ(rain->particleCount(), 7);
    // Passing true also removes the living particles at once, unlike the plain Stop above.
    rain->Stop(true);
    EXPECT_EQ(rain->particleCount(), 0);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    // Builds a whole new harness per run, so equal results can come only from the seed and not
    // from leftover state. Positions are copied out because the system is gone once the lambda
    // returns.
    auto run = [](uint32_t seed) {
        test::Harness h;
        ParticleSystem* p = nullptr;
        h.Build([&](eng::Scene& s) {
            p = s.CreateObject("Sparks")->AddComponent<ParticleSystem>();
            p->shape = ParticleSystem::Shape::Sphere;
            p->seed = seed;
        });
        for (int i = 0; i < 20; ++i) p->Simulate(0.1f);
        std::vector<Vec3> out;
        for (const auto& q : p->particles()) out.push_back(q.position);
        return out;
    };
    // Compares floats exactly: the same seed and the same steps must repeat bit for bit, not just
    // closely.
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(ParticleSystem, ParticlesDrawAsCameraFacingQuads) {
    rendertest::Offscreen gpu(96, 96);
    REQUIRE_GL(gpu);
    ParticleSystem* p = nullptr;
    gpu.harness().Build([&](eng::Scene& s) {
        auto* cam = s.CreateObject("Camera")->AddComponent<eng::Camera>();
        cam->clearFlags = eng::Camera::Clear::SolidColor;
        cam->backgroundColor = eng::Vec4(0, 0, 0, 1);
        eng::GameObject* go = s.CreateObject("Puff");
        go->transform()->SetPosition(Vec3(0, 0, 6));
        p = go->AddComponent<ParticleSystem>();
        // No automatic emission, no speed, a long life and no fading: the single particle emitted
        // below stays where it is, at full strength, while the frame is drawn.
        p->emissionRate = 0;
        p->startSpeed = 0;
        p->startSize = 2.0f;
        p->startLifetime = 100;
        p->endAlpha = 1;
        p->startColor = eng::Vec4(1, 0.2f, 0.2f, 1);
    });
    p->Emit(1);
    eng::Screen::SetQualityLevel(1);  // no smoothing pass, which would rewrite alpha anyway
    const auto frame = gpu.Frame();
    // The particle sits straight ahead of the camera, so it covers the centre of the 96 x 96
    // image, while the corner pixel below must still show the plain background.
    const Vec3 centre = rendertest::Pixel(frame, 96, 48, 48);
    EXPECT_GT(centre.x, 0.5f);
    EXPECT_LT(centre.y, 0.3f);
    EXPECT_EQ(rendertest::Pixel(frame, 96, 2, 2), Vec3(0, 0, 0));
    // Blending paints colour only: the frame stays opaque, even under the soft edges.
    for (size_t i = 3; i < frame.size(); i += 4) ASSERT_EQ(frame[i], 255) << "pixel " << i / 4;
}

}  // namespace
