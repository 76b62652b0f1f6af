// Filled images: the triangles cover the filled share of the rectangle, and the pixels drawn
// offscreen show it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

/// Area of all triangles in the draw list (screen pixels).
float CoveredArea(const eng::UiDrawList& list) {
    // Sums half the absolute cross product of two edges for each triangle. Taking the absolute
    // value makes the winding irrelevant, so clockwise and counter-clockwise triangles both add.
    // Overlapping triangles are counted twice, so the sum equals the visible area only while the
    // triangles do not overlap. Everything in the list counts, which is why the scene measured
    // here holds a single image.
    float area = 0;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    // The bound is written as i + 2 < size rather than i < size - 2 because the size is unsigned:
    // an empty list would wrap around to a huge number.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

/// Whether a point lies in any triangle of the list.
bool Covers(const eng::UiDrawList& list, Vec2 p) {
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    // Twice the signed area of the triangle a, b, q: positive when q lies to the left of the line
    // from a to b with y pointing up, negative to the right, zero on the line.
    auto side = [](Vec2 a, Vec2 b, Vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Points on a shared edge count for both triangles.
        const float e = 1e-2f;
        // The point is inside when it is on the same side of all three edges. Both signs are
        // accepted so that the winding does not matter. The slack e is in squared pixels, not
        // pixels: along an edge 100 pixels long it allows a point to be 0.0001 pixels outside.
        if ((d1 >= -e && d2 >= -e && d3 >= -e) || (d1 <= e && d2 <= e && d3 <= e)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    eng::Image::FillMethod method;
    // What a number means depends on the method: 0 is the left for Horizontal but the bottom for
    // Vertical and Radial360, where 2 is the top.
    int origin;
    float amount;
    // Measured from the bottom-left corner with y upwards. The two points of a case lie on either
    // side of the fill's edge: 0.2 and 0.4 for a fill that ends at 0.3.
    Vec2 inside, outside;  // fractions of the rectangle
    // The radial cases replace this with a square, because their area check needs equal angles to
    // cover equal areas at multiples of 45 degrees.
    Vec2 size{400, 200};
};

class FillGeometry : public uitest::UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillGeometry, TrianglesCoverTheFilledShare) {
    const FillCase c = GetParam();
    eng::Image* img = nullptr;
    h.Build([&](eng::Scene& s) {
        img = uitest::MakeBox(uitest::MakeCanvas(s, "Canvas")->transform(), "Bar", {0.5f, 0.5f},
                              {0, 0}, c.size)
                  ->GetComponent<eng::Image>();
    });
    img->type = eng::Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.amount);
    // Building at 1920x1080 gives a canvas scale of 1, so the box's units can be compared with
    // pixels directly. The default 400x200 box then spans x 760 to 1160 and y 440 to 640.
    const eng::UiDrawList& list = eng::UiSystem::Current()->BuildDrawList(1920, 1080);
    const eng::UiRect r{960 - c.size.x / 2, 540 - c.size.y / 2, c.size.x, c.size.y};
    // A horizontal fill of 0.3 must cover 400 * 200 * 0.3 = 24000 square pixels. Area alone would
    // not notice a fill starting from the wrong side, so the two point checks pin down where it
    // lies.
    EXPECT_NEAR(CoveredArea(list), r.w * r.h * c.amount, 1.0f);
    EXPECT_TRUE(Covers(list, r.min() + r.size() * c.inside));
    EXPECT_FALSE(Covers(list, r.min() + r.size() * c.outside));
}

// In the seven-eighths case the gap is the last 45 degrees before the top, between the upper-left
// corner and the top centre. The point (0.4, 0.95) falls in it, about 13 degrees short of the top.
INSTANTIATE_TEST_SUITE_P(Methods, FillGeometry,
                         ::testing::Values(FillCase{"HorizontalFromLeft",
                                                    eng::Image::FillMethod::Horizontal,
                                                    0,
                                                    0.3f,
                                                    {0.2f, 0.5f},
                                                    {0.4f, 0.5f}},
                                           FillCase{"HorizontalFromRight",
                                                    eng::Image::FillMethod::Horizontal,
                                                    1,
                                                    0.3f,
                                                    {0.8f, 0.5f},
                                                    {0.6f, 0.5f}},
                                           FillCase{"VerticalFromBottom",
                                                    eng::Image::FillMethod::Vertical,
                                                    0,
                                                    0.75f,
                                                    {0.5f, 0.7f},
                                                    {0.5f, 0.8f}},
                                           // Radial fills sweep an angle; on a square, eighths of a
                                           // turn are eighths of the area. Clockwise from the top:
                                           // a quarter covers the upper-right quadrant only.
                                           FillCase{"RadialQuarterFromTop",
                                                    eng::Image::FillMethod::Radial360,
                                                    2,
                                                    0.25f,
                                                    {0.75f, 0.75f},
                                                    {0.25f, 0.75f},
                                                    {300, 300}},
                                           FillCase{"RadialThreeEighthsFromBottom",
                                                    eng::Image::FillMethod::Radial360,
                                                    0,
                                                    0.375f,
                                                    {0.2f, 0.4f},
                                                    {0.8f, 0.4f},
                                                    {300, 300}},
                                           FillCase{"RadialSevenEighthsFromTop",
                                                    eng::Image::FillMethod::Radial360,
                                                    2,
                                                    0.875f,
                                                    {0.2f, 0.6f},
                                                    {0.4f, 0.95f},
                                                    {300, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillAmount, IsClampedToZeroToOne) {
    eng::Image img;
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    img.SetFillAmount(-2);
    EXPECT_EQ(img.fillAmount(), 0.0f);
}

class FillPixels : public uitest::UiTest {};

TEST_F(FillPixels, RadialAndHorizontalFillsShowOnScreen) {
    auto& renderer = h.engine().AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 640, 360});
    // Skipping also returns from the test, so nothing below runs without a context. The geometry
    // tests above need none.
    if (!renderer.hasGL()) GTEST_SKIP() << "no GL/EGL offscreen context on this machine";
    eng::Image *radial = nullptr, *bar = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::Transform* c = uitest::MakeCanvas(s, "Canvas")->transform();
        // Created first, so it is drawn beneath its later siblings, and blue is what shows
        // wherever a fill leaves its rectangle empty.
        auto* bg = uitest::MakeBox(c, "Background", {0.5f, 0.5f}, {0, 0}, {1920, 1080})
                       ->GetComponent<eng::Image>();
        bg->color = {0, 0, 1, 1};
        radial = uitest::MakeBox(c, "Radial", {0.5f, 0.5f}, {-400, 0}, {600, 600})
                     ->GetComponent<eng::Image>();
        bar = uitest::MakeBox(c, "Bar", {0.5f, 0.5f}, {400, 0}, {600, 200})
                  ->GetComponent<eng::Image>();
    });
    radial->color = {1, 0, 0, 1};
    radial->type = eng::Image::Type::Filled;
    radial->fillMethod = eng::Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->SetFillAmount(0.5f);  // clockwise from the top: the right half
    bar->color = {0, 1, 0, 1};
    bar->type = eng::Image::Type::Filled;
    // Method and origin keep their defaults here; the checks below rely on these meaning
    // horizontal from the left.
    bar->SetFillAmount(0.25f);
    h.Step(2);
    const std::vector<uint8_t> px = renderer.ReadPixels();
    // Four bytes per pixel. This is an assertion rather than an expectation because the lookup
    // below indexes the buffer without a bounds check.
    ASSERT_EQ(px.size(), 640u * 360 * 4);
    // 640x360 is a third of the reference; screen y is flipped to read rows top-first.
    auto at = [&](float x, float y) {
        const uint8_t* p =
            &px[(static_cast<size_t>(359 - static_cast<int>(y)) * 640 + static_cast<int>(x)) * 4];
        // Channels stay in the byte range 0 to 255, hence the thresholds of 200 below.
        return eng::Vec4(p[0], p[1], p[2], p[3]);
    };
    // The 600-unit disc area is 200 pixels wide here, so samples 50 pixels either side of the
    // centre stay well inside it and clear of the vertical dividing line.
    const float cx = 320 - 400 / 3.0f, cy = 180;
    EXPECT_GT(at(cx + 50, cy + 20).x, 200) << "right half of the radial fill is red";
    EXPECT_GT(at(cx - 50, cy + 20).z, 200) << "left half shows the blue background";
    // The bar is 200 pixels wide and its filled quarter 50, so the sample at 20 is inside the fill
    // and the one at 100 beyond it.
    const float bx = 320 + 400 / 3.0f - 100;  // bar's left edge
    EXPECT_GT(at(bx + 20, cy).y, 200) << "first quarter of the bar is green";
    EXPECT_GT(at(bx + 100, cy).z, 200) << "the rest of the bar is not drawn";
}

}  // namespace
