// The cached canvas: frames drawn through it match the UI drawn straight onto the frame, and a
// change to a label's text, an image's fill, an element's visibility, colour or place shows on
// the very next frame, read back through the real renderer offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiCanvasCache.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Vec2;
using eng::Vec4;

constexpr int kW = 640, kH = 360;

// The elements that BuildHud creates, null until it has run. The change cases reach the scene
// through these pointers.
struct Hud {
    eng::GameObject* panel = nullptr;
    eng::Text* label = nullptr;
    eng::Image* fill = nullptr;
    eng::GameObject* box = nullptr;
    eng::Image* veil = nullptr;      // translucent, over the box
    eng::GameObject* tip = nullptr;  // hidden at first
};

// One edit to the HUD and the element it affects. Both are functions of the Hud because the table
// is built before any scene exists.
struct ChangeCase {
    const char* name;
    std::function<void(Hud&)> change;
    // The element whose pixels must differ afterwards.
    std::function<eng::GameObject*(Hud&)> shows;
    // gtest finds this by argument lookup and prints the case's name in place of the object's raw
    // bytes.
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

// Serves the plain tests and the parameterised one alike. GetParam() is valid only in the latter.
class CanvasCache : public uitest::UiTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        // Offscreen mode needs no window. Where no GL context can be had, hasGL() is false and the
        // tests skip themselves.
        renderer_ = &h.engine().AddSystem<eng::Renderer>(
            eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, kW, kH});
    }

    void BuildHud() {
        h.Build([&](eng::Scene& s) {
            const eng::Theme& t = eng::Theme::Get();
            eng::Transform* canvas = uitest::MakeCanvas(s, "Canvas")->transform();
            // A themed panel (soft shadow, rounded body) with a label, as the game's HUD has.
            hud_.panel = t.MakePanel(canvas, "Panel", {700, 300}, Vec4(1, 1, 1, 1), 30);
            eng::RectTransform::Of(hud_.panel)->Place({0, 0}, {80, 80}, {700, 300});
            hud_.label =
                t.MakeLabel(hud_.panel->transform(), "Label", "I", eng::Theme::TextStyle::Number);
            hud_.label->color = Vec4(0, 0, 0, 1);
            eng::RectTransform::Of(hud_.label->gameObject())->Place({0, 1}, {30, -30}, {640, 120});
            hud_.fill =
                t.MakeFillBar(hud_.panel->transform(), "Bar", {600, 60}, Vec4(0, 0.8f, 0, 1), 0.3f);
            // The fill image sits inside the bar, so it is the image's parent that has to be
            // placed.
            eng::RectTransform::Of(hud_.fill->transform()->parent()->gameObject())
                ->Place({0.5f, 0}, {0, 40}, {600, 60});
            hud_.box = uitest::MakeBox(canvas, "Box", {1, 1}, {-100, -100}, {300, 300});
            hud_.box->GetComponent<eng::Image>()->color = Vec4(1, 0, 0, 1);
            // The veil is as large as the box and shifted by 50 units each way, so they overlap in
            // a 250 by 250 area. Half-transparent blue over red gives purple there, while the box
            // on top gives plain red, which is how a change of draw order becomes visible.
            eng::GameObject* veil =
                uitest::MakeBox(canvas, "Veil", {1, 1}, {-150, -150}, {300, 300});
            hud_.veil = veil->GetComponent<eng::Image>();
            hud_.veil->color = Vec4(0, 0, 1, 0.5f);
            hud_.tip = uitest::MakeBox(canvas, "Tip", {0.5f, 0.5f}, {0, 100}, {200, 80});
            hud_.tip->GetComponent<eng::Image>()->color = Vec4(0.1f, 0.1f, 0.1f, 0.9f);
            hud_.tip->SetActive(false);
        });
    }

    // Advances exactly one frame and reads it back, so a change that arrives a frame late is
    // caught.
    std::vector<uint8_t> Frame() {
        h.Step(1);
        return renderer_->ReadPixels();
    }

    /// The same frame again with the UI drawn straight onto it.
    std::vector<uint8_t> Reference() {
        eng::UiSystem* ui = eng::UiSystem::Current();
        // Renders again without a step, so the scene is in the same state and the way the UI is
        // drawn is the one difference. The cache has to be switched on again afterwards, or later
        // frames would be compared with themselves.
        ui->SetCanvasCache(false);
        renderer_->RenderNow();
        std::vector<uint8_t> px = renderer_->ReadPixels();
        ui->SetCanvasCache(true);
        return px;
    }

    /// Largest difference of any channel of any pixel.
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        // No channel can differ by more than 255, so 256 fails every limit used here.
        if (a.size() != b.size()) return 256;
        int worst = 0;
        // The bytes are promoted to int before the subtraction, so a negative difference does not
        // wrap around.
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    }

    /// Pixels inside an element's screen rectangle that differ between two frames.
    static int ChangedInside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                             eng::GameObject* element) {
        // The rectangle is read when this is called, which is after the change. For a moved
        // element it is the new place that is compared.
        const eng::UiRect r = eng::RectTransform::Of(element)->screenRect();
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(kH, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(kW, static_cast<int>(r.xMax())); ++x) {
                // Rows in the pixel buffer run opposite to the rectangle's y. At x = 10, y = 0 the
                // row is 359, and the index is (359 * 640 + 10) * 4 = 919080.
                const size_t at = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(a[at + k] - b[at + k]) > 8) {
                        // A pixel counts once however many channels differ. The threshold of 8
                        // lies well above the difference of 2 that the comparisons with
                        // Reference() tolerate.
                        ++changed;
                        break;
                    }
            }
        return changed;
    }

    eng::Renderer* renderer_ = nullptr;
    Hud hud_;
};

TEST_F(CanvasCache, FramesMatchTheUiDrawnStraightOntoTheFrame) {
    if (!renderer_->hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    BuildHud();
    const std::vector<uint8_t> first = Frame();
    ASSERT_EQ(first.size(), static_cast<size_t>(kW) * kH * 4);
    // A difference of 2 in 255 leaves room for rounding when the kept picture is blended onto the
    // frame.
    EXPECT_LE(MaxDifference(first, Reference()), 2);
    const std::vector<uint8_t> second = Frame();
    EXPECT_LE(MaxDifference(second, Reference()), 2);
    // Nothing changed: the second frame is the kept picture, blended on without redrawing.
    const eng::UiCanvasCache* cache = eng::UiSystem::Current()->canvasCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->redrawnPixels(), 0);
    // Zero redrawn pixels would also be true of a cache that did nothing, so this shows that the
    // kept picture was really used.
    EXPECT_GT(cache->compositedPixels(), 0);
}

TEST_F(CanvasCache, ACameraPictureShownByTheUiUpdatesEveryFrame) {
    if (!renderer_->hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    eng::Camera* camera = nullptr;
    eng::GameObject* view = nullptr;
    h.Build([&](eng::Scene& s) {
        camera = s.CreateObject("Picture Camera")->AddComponent<eng::Camera>();
        camera->clearFlags = eng::Camera::Clear::SolidColor;
        camera->backgroundColor = Vec4(1, 0, 0, 1);
        // The camera draws into this texture and the RawImage below shows the same one, so its
        // contents can change while the UI's geometry does not.
        camera->targetTexture = eng::RenderTexture::Create(64, 64);
        eng::Transform* canvas = uitest::MakeCanvas(s, "Canvas")->transform();
        view = eng::CreateUiObject(s, "View", canvas);
        eng::RectTransform::Of(view)->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        view->AddComponent<eng::RawImage>()->texture =
            eng::UiTexture::FromRenderTexture(camera->targetTexture);
    });
    // The first frame is thrown away so that `red` is taken once the picture and the canvas have
    // both been drawn.
    Frame();
    const std::vector<uint8_t> red = Frame();
    // Only the camera's picture changes: the UI's triangles stay the same.
    camera->backgroundColor = Vec4(0, 0, 1, 1);
    // A cache that compared nothing but triangles would still show red here.
    const std::vector<uint8_t> blue = Frame();
    EXPECT_GT(ChangedInside(red, blue, view), 0);
    const eng::UiRect r = eng::RectTransform::Of(view)->screenRect();
    // Index of the pixel at the centre of the view, with the same row flip as in ChangedInside.
    // Offset 0 is red and offset 2 is blue.
    const size_t at = (static_cast<size_t>(kH - 1 - static_cast<int>(r.center().y)) * kW +
                       static_cast<size_t>(r.center().x)) *
                      4;
    EXPECT_GT(blue[at + 2], 200);
    EXPECT_LT(blue[at], 50);
    EXPECT_LE(MaxDifference(blue, Reference()), 2);
}

TEST_P(CanvasCache, AChangeShowsOnTheNextFrame) {
    if (!renderer_->hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    const ChangeCase c = GetParam();
    BuildHud();
    Frame();
    // By the second frame the canvas is already cached, so the change has to get past a kept
    // picture and not just into a first drawing.
    const std::vector<uint8_t> before = Frame();
    eng::GameObject* shows = c.shows(hud_);
    c.change(hud_);
    // A single step separates the edit from this reading. The comparison with Reference() covers
    // the whole frame, so remains left at an element's old place fail as well.
    const std::vector<uint8_t> after = Frame();
    EXPECT_GT(ChangedInside(before, after, shows), 0) << "the change must show";
    EXPECT_LE(MaxDifference(after, Reference()), 2) << "and match the UI drawn afresh";
    // Another frame without changes keeps showing it.
    EXPECT_LE(MaxDifference(Frame(), after), 0);
}

// Each case edits the scene through ordinary fields and calls and tells the cache nothing, so the
// cache has to notice by itself. The names become part of the test names, where gtest accepts only
// letters, digits and underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasCache,
    ::testing::Values(ChangeCase{"LabelText", [](Hud& hud) { hud.label->text = "WWW 42"; },
                                 [](Hud& hud) { return hud.label->gameObject(); }},
                      ChangeCase{"ImageFill", [](Hud& hud) { hud.fill->SetFillAmount(0.9f); },
                                 [](Hud& hud) { return hud.fill->gameObject(); }},
                      ChangeCase{"Hidden", [](Hud& hud) { hud.box->SetActive(false); },
                                 [](Hud& hud) { return hud.box; }},
                      ChangeCase{"Shown", [](Hud& hud) { hud.tip->SetActive(true); },
                                 [](Hud& hud) { return hud.tip; }},
                      ChangeCase{"Colour", [](Hud& hud) { hud.veil->color = Vec4(1, 1, 0, 0.5f); },
                                 [](Hud& hud) { return hud.veil->gameObject(); }},
                      ChangeCase{"Moved",
                                 [](Hud& hud) {
                                     // Size and colour stay the same, so position alone has to
                                     // trigger the redraw.
                                     eng::RectTransform::Of(hud.box)->anchoredPosition +=
                                         Vec2(-200, -100);
                                 },
                                 [](Hud& hud) { return hud.box; }},
                      ChangeCase{"DrawOrder",
                                 [](Hud& hud) { hud.box->transform()->SetAsLastSibling(); },
                                 [](Hud& hud) { return hud.box; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
