/*
 * Renders the six catalogue buses offscreen and judges the pictures by their pixels. Look builds a
 * bus with a sun and a renderer of 480 by 270; View places the camera relative to the bus and
 * steps one frame, after which ShowsPaint and Pixel read that frame back. The pixel arithmetic
 * relies on this frame size, so the numbers must change together. Without a GL device the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/game/bus/BusFixture.h"

namespace {

/// Frames of each bus from outside and from the driver's seat; PNGs go to $CITYBUS_SHOTS when
/// it is set, for a look.
struct Look {
    eng::Renderer* renderer = nullptr;
    std::unique_ptr<test::BusRig> rig;
    explicit Look(int bus) {
        // The last argument of 0 keeps a value that is already in the environment. The variable is
        // set before the renderer is created, so that a software GL driver can read it when it
        // starts.
        setenv("LP_NUM_THREADS", "4", 0);
        rig = std::make_unique<test::BusRig>(bus);
        rig->h.Build([](eng::Scene& s) {
            auto* sun = s.CreateObject("Sun")->AddComponent<eng::Light>();
            sun->type = eng::Light::Type::Directional;
            sun->transform()->SetEulerAngles({40, 200, 0});
        });
        renderer = &rig->h.engine().AddSystem<eng::Renderer>(
            eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 480, 270});
    }
    eng::Transform* camera() const { return eng::FindWithTag("MainCamera")->transform(); }
    /// Looks at the bus from `offset` (in the bus's space) toward a point on it.
    void View(eng::Vec3 offset, eng::Vec3 lookAt) {
        // The chase camera is switched off so that it does not move the camera away from the
        // chosen viewpoint during the step.
        eng::FindWithTag("MainCamera")
            ->GetComponent<pkg::vehicle::ChaseCamera>()
            ->SetEnabled(false);
        camera()->SetPosition(rig->root->transform()->TransformPoint(offset));
        camera()->LookAt(rig->root->transform()->TransformPoint(lookAt));
        rig->h.Step(1);
    }
    void Save(const std::string& name) const {
        if (const char* dir = std::getenv("CITYBUS_SHOTS"))
            renderer->SaveScreenshot(std::string(dir) + "/" + name);
    }
    /// Some pixel of the frame's middle third has the hue of `paint` (lit, so only roughly).
    bool ShowsPaint(eng::Vec3 paint) const {
        // The small offset keeps a black pixel from being normalised as a zero vector. Comparing
        // directions ignores brightness: a dot product above 0.995 allows roughly 5.7 degrees
        // between the two colours, while the length test drops pixels too dark to have a clear
        // hue.
        const eng::Vec3 want = glm::normalize(paint + 0.02f);
        const auto px = renderer->ReadPixels();
        for (int y = 90; y < 180; y += 3)
            for (int x = 160; x < 320; x += 3) {
                // Pixels are four bytes each, row after row. For x = 160 and y = 90 the index is
                // (90 * 480 + 160) * 4 = 173440.
                const size_t i = (static_cast<size_t>(y) * 480 + static_cast<size_t>(x)) * 4;
                const eng::Vec3 p = eng::Vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
                if (glm::dot(glm::normalize(p + 0.02f), want) > 0.995f && glm::length(p) > 0.25f)
                    return true;
            }
        return false;
    }
    eng::Vec3 Pixel(int x, int y) const {
        const auto px = renderer->ReadPixels();
        const size_t i = (static_cast<size_t>(y) * 480 + static_cast<size_t>(x)) * 4;
        return eng::Vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
    }
};

TEST(BusLook, EveryBusShowsItsPaintFromOutsideAndItsCabFromTheDriversSeat) {
    for (int bus = 0; bus < 6; ++bus) {
        Look look(bus);
        // The skip leaves the whole test, not just this pass of the loop.
        if (!look.renderer->hasGL())
            GTEST_SKIP() << "no EGL device: offscreen rendering is not possible here";
        const BusData& record = look.rig->record();
        SCOPED_TRACE(record.name);
        look.rig->h.Step(10);
        const float half = record.body.length * 0.5f;
        look.View({record.body.width * 0.5f + 4.5f, 2.6f, half + 3.5f}, {0, 1.5f, half * 0.2f});
        look.Save("bus" + std::to_string(bus) + "_front.png");
        EXPECT_TRUE(look.ShowsPaint(record.body.color))
            << "the bus fills the middle of the frame in its paint";
        look.View({-record.body.width * 0.5f - 4.5f, 2.8f, -half - 3.5f}, {0, 1.5f, -half * 0.2f});
        look.Save("bus" + std::to_string(bus) + "_rear.png");
        // This switches to the first-person camera, so the next picture is taken from the cab and
        // no longer from the position set by View.
        look.rig->m->BTNToggleHands();
        look.rig->h.Step(2);
        look.Save("bus" + std::to_string(bus) + "_cab.png");
        EXPECT_NE(look.Pixel(240, 60), look.Pixel(240, 250))
            << "sky through the windscreen, the dashboard below";
    }
}

}  // namespace
