// Renders the UI demo screen offscreen at several window shapes and checks the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/demos/UiDemo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Harness.h"

namespace {

// Renders the demo screen into an offscreen buffer once per listed size, reads the pixels back and
// compares colours at chosen points. The points come from the laid-out rectangles of objects found
// by name, not from fixed coordinates, so the same checks serve each window shape. The renderer is
// added and asked for a GL context before the scene loads, and the test skips itself if there is
// none.
struct Shot {
    int width, height;
    const char* file;
};

class UiScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(UiScreenshot, DemoScreenDrawsItsPanelAndBars) {
    const Shot shot = GetParam();
    test::Harness h;
    auto& renderer = h.engine().AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, shot.width, shot.height});
    if (!renderer.hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    h.Load("UiDemo", app::BuildUiDemo);
    h.Step(3);
    const std::vector<uint8_t> px = renderer.ReadPixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(shot.width) * shot.height * 4);
    // Saving the picture is optional: it happens only when the variable names a folder, and the
    // checks below do not depend on it.
    if (const char* dir = std::getenv("CITYBUS_UI_SHOTS"))
        renderer.SaveScreenshot(std::string(dir) + "/" + shot.file);

    auto at = [&](eng::Vec2 screen) {
        // Screen y counts up from the bottom while the pixel rows start at the top. At a height of
        // 720, y = 0 reads row 719.
        const int x = static_cast<int>(screen.x), y = shot.height - 1 - static_cast<int>(screen.y);
        const uint8_t* p = &px[(static_cast<size_t>(y) * shot.width + x) * 4];
        return eng::Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    // The panel body is white below its row of buttons; the sky around it is blue.
    auto* body = eng::RectTransform::Of(
        h.scene().Find("Settings Panel")->transform()->Find("Body")->gameObject());
    const eng::UiRect panel = body->screenRect();
    const eng::Vec4 white = at({panel.center().x, panel.y + panel.h * 0.03f});
    EXPECT_GT(white.x, 0.95f);
    EXPECT_GT(white.z, 0.95f);
    // Halfway between the screen's bottom edge and the panel, so the panel must leave a gap below
    // it.
    const eng::Vec4 sky = at({panel.center().x, panel.y * 0.5f});
    EXPECT_GT(sky.z, sky.x + 0.3f) << "below the panel is the blue background";
    // The panel's fuel bar is filled to 65 % in green: green at 30 %, track grey at 90 %.
    auto* fill = h.scene().Find("Panel Fuel Bar")->transform()->Find("Fill")->gameObject();
    // The fill object's rectangle spans the whole bar, not just the green part; otherwise 90 % of
    // its width would still be green.
    const eng::UiRect bar = eng::RectTransform::Of(fill)->screenRect();
    const eng::Vec4 filled = at({bar.x + bar.w * 0.3f, bar.center().y});
    const eng::Vec4 empty = at({bar.x + bar.w * 0.9f, bar.center().y});
    EXPECT_GT(filled.y, filled.x + 0.3f) << "filled part should be green";
    // Grey has nearly equal red and blue, so the check does not depend on how light the track is.
    EXPECT_NEAR(empty.x, empty.z, 0.12f) << "unfilled part should be the grey track";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, UiScreenshot,
                         ::testing::Values(Shot{1920, 1080, "ui-1920x1080.png"},
                                           Shot{1280, 720, "ui-1280x720.png"},
                                           Shot{2400, 1080, "ui-2400x1080.png"}),
                         [](const auto& info) {
                             // Test names may not hold the dashes and dots of the file name, so
                             // the size is spelt as in 1920x1080.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
