// Rect layout: anchors, pivots and offsets against screens of several shapes, canvas scaling,
// nested transforms and layout groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::UiRect;
using eng::Vec2;

// One screen shape, one set of rect settings and the pixels they must give. Anchors and pivot are
// fractions, of the parent and of the element itself; position and size are canvas units, which
// the canvas scale turns into pixels.
struct AnchorCase {
    const char* what;
    int width, height;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // The origin is the bottom-left of the screen with y upwards, so x and y name the lower-left
    // corner.
    UiRect expected;  // screen pixels
};

class Anchoring : public uitest::UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, ElementLandsOnTheExpectedPixels) {
    const AnchorCase c = GetParam();
    // The size has to be reported before the layout is forced below, since the canvas scale and
    // its extent in units both follow from it.
    eng::Screen::ReportSize(c.width, c.height);
    eng::GameObject* box = nullptr;
    h.Build([&](eng::Scene& s) {
        // Matching height: the reference is 1080 units tall on every screen.
        eng::GameObject* canvas = uitest::MakeCanvas(s, "Canvas", 0, 1.0f);
        // Made as a bare UI object rather than with the fixture's box helper, so that each case
        // can set the two anchors and the pivot independently.
        box = eng::CreateUiObject(s, "Box", canvas->transform());
        auto* rt = box->GetComponent<eng::RectTransform>();
        // Where the two anchors differ, the element stretches with its parent; where they are
        // equal, they mark a single point and sizeDelta is the whole size.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        // Offsets the pivot from the anchor reference point. In the 720p corner case, -30 and -15
        // units at a scale of 2/3 put the top-right corner 20 and 10 pixels in from the edges, at
        // (1260, 710).
        rt->anchoredPosition = c.position;
        // Added to the span between the anchors, so a negative value leaves margins. Stretched at
        // 1080p, 1920 - 100 = 1820 wide and 1080 - 200 = 880 high; the centre is at 960 + 10 =
        // 970, which puts the left edge at 970 - 910 = 60.
        rt->sizeDelta = c.size;
    });
    // Runs the layout right away, so the rectangle can be read without stepping a frame.
    eng::Canvas::ForceUpdateCanvases();
    const UiRect r = eng::RectTransform::Of(box)->screenRect();
    // The tolerance absorbs rounding from scales such as 2/3 and 20/9. In the portrait case, 27
    // units times 20/9 is 60 pixels.
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.w, c.expected.w, 0.01f);
    EXPECT_NEAR(r.h, c.expected.h, 0.01f);
}

// At 1280x720 the scale is 720/1080 = 2/3; at 2400x1080 (a tall phone) it is 1 and the canvas is
// 2400 units wide; at 1080x2400 (portrait) it is 2400/1080.
INSTANTIATE_TEST_SUITE_P(Screens, Anchoring,
                         ::testing::Values(AnchorCase{"top-right corner 1080p",
                                                      1920,
                                                      1080,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-20, -10},
                                                      {200, 100},
                                                      {1700, 970, 200, 100}},
                                           AnchorCase{"top-right corner 720p",
                                                      1280,
                                                      720,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-30, -15},
                                                      {300, 150},
                                                      {1060, 610, 200, 100}},
                                           AnchorCase{"top-right corner wide phone",
                                                      2400,
                                                      1080,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-20, -10},
                                                      {200, 100},
                                                      {2180, 970, 200, 100}},
                                           AnchorCase{"centred 720p",
                                                      1280,
                                                      720,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {150, 0},
                                                      {300, 300},
                                                      {640, 260, 200, 200}},
                                           AnchorCase{"stretched with margins 1080p",
                                                      1920,
                                                      1080,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {10, 0},
                                                      {-100, -200},
                                                      {60, 100, 1820, 880}},
                                           AnchorCase{"stretched with margins 720p",
                                                      1280,
                                                      720,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {15, 0},
                                                      {-150, -300},
                                                      {60, 100, 1180, 520}},
                                           AnchorCase{"bottom band wide phone",
                                                      2400,
                                                      1080,
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 0},
                                                      {0, 120},
                                                      {0, 0, 2400, 120}},
                                           AnchorCase{"bottom-left portrait",
                                                      1080,
                                                      2400,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {27, 54},
                                                      {270, 540},
                                                      {60, 120, 600, 1200}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "top-right corner 1080p" becomes "top_right_corner_1080p". Two
                             // descriptions that differ only in punctuation would end up with the
                             // same name, which the test framework rejects.
                             std::string n = info.param.what;
                             // The cast to unsigned char below matters because isalnum is
                             // undefined for negative values, which a plain char can hold.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A canvas built on its own, without a scene, is enough here because the scale depends only on its
// settings and the size passed in. At 3840x1080 the width ratio is 3840/1920 = 2 and the height
// ratio 1080/1080 = 1, so each setting gives a different answer.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    eng::Canvas c;
    c.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c.ScaleFor({3840, 1080}), 2.0f);
    c.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c.ScaleFor({3840, 1080}), 1.0f);
    // Halfway in log space is the geometric mean, sqrt(2 * 1), about 1.414. A linear blend would
    // give 1.5.
    c.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(c.ScaleFor({3840, 1080}), std::sqrt(2.0f), 1e-5f);
    // Expand fits the whole reference: a wide phone by its height, a 4:3 tablet by its width.
    c.expand = true;
    // Expand takes the smaller ratio and ignores the match value, still 0.5 here: min(1.25, 1) =
    // 1, where blending would give about 1.118.
    EXPECT_FLOAT_EQ(c.ScaleFor({2400, 1080}), 1.0f);
    // The ratios are 0.533 by width and 0.711 by height; the smaller one keeps the full reference
    // width on screen.
    EXPECT_FLOAT_EQ(c.ScaleFor({1024, 768}), 1024.0f / 1920.0f);
    c.scaleWithScreenSize = false;
    EXPECT_FLOAT_EQ(c.ScaleFor({3840, 1080}), 1.0f);
}

class Layout : public uitest::UiTest {};

// Moves one parent through three states and reads the child's screen rectangle after each.
// Transform changes are followed by another forced update before the rectangle is read again.
TEST_F(Layout, ChildrenFollowTheirParentsMoveScaleAndTurn) {
    eng::GameObject *parent = nullptr, *child = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* canvas = uitest::MakeCanvas(s, "Canvas");
        parent = uitest::MakeBox(canvas->transform(), "Parent", {0.5f, 0.5f}, {0, 0}, {400, 200});
        // Anchored at (1, 1) with no offset, so the child's own top-right corner meets the
        // parent's. It covers the region from 100 to 200 right of the parent's centre and 50 to
        // 100 above it.
        child = uitest::MakeBox(parent->transform(), "Child", {1, 1}, {0, 0}, {100, 50});
    });
    eng::Canvas::ForceUpdateCanvases();
    // The child's top-right corner sits on the parent's, around the screen centre.
    UiRect r = eng::RectTransform::Of(child)->screenRect();
    EXPECT_NEAR(r.xMax(), 960 + 200, 0.01f);
    EXPECT_NEAR(r.yMax(), 540 + 100, 0.01f);

    // The parent scales about its centre, so its right edge moves from 200 to 400 pixels out. The
    // child inherits the factor for its size too, 100 becoming 200.
    parent->transform()->SetLocalScale({2, 2, 1});
    eng::Canvas::ForceUpdateCanvases();
    r = eng::RectTransform::Of(child)->screenRect();
    EXPECT_NEAR(r.xMax(), 960 + 400, 0.01f);
    EXPECT_NEAR(r.w, 200, 0.01f);

    // A quarter turn counter-clockwise takes the top-right corner to the top-left.
    parent->transform()->SetLocalScale({1, 1, 1});
    // The scale is put back first so that only the turn is measured. A quarter turn maps an offset
    // (x, y) to (-y, x): the corner at (200, 100) goes to (-100, 200), and the child now spans 860
    // to 910 across and 640 to 740 up, its width and height swapped.
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    eng::Canvas::ForceUpdateCanvases();
    r = eng::RectTransform::Of(child)->screenRect();
    EXPECT_NEAR(r.x, 960 - 100, 0.05f);
    EXPECT_NEAR(r.yMax(), 540 + 200, 0.05f);
    // Turned back, the offset (-90, 190) is (190, 90), inside the child. The unturned child starts
    // at x 1060, so the point at x 870 hits only if the test takes the rotation into account.
    EXPECT_TRUE(
        eng::RectTransform::Of(child)->ContainsScreenPoint({960 - 100 + 10, 540 + 200 - 10}));
}

// Builds a row, a column and a grid in one scene, lays them out with a single forced update and
// compares the results. The screen matches the reference, so units and pixels are the same here.
TEST_F(Layout, GroupsLineChildrenUpInOrder) {
    eng::GameObject *row = nullptr, *column = nullptr, *grid = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::Transform* canvas = uitest::MakeCanvas(s, "Canvas")->transform();
        row = eng::CreateUiObject(s, "Row", canvas);
        row->GetComponent<eng::RectTransform>()->Place({0, 0}, {0, 0}, {1000, 100});
        // This h hides the fixture's h until the end of the lambda; after it, h.scene() refers to
        // the fixture's again.
        auto* h = row->AddComponent<eng::HorizontalLayoutGroup>();
        h->spacing = 10;
        h->paddingLeft = 5;
        // The children keep their height of 50 and are centred in the row's 100, which puts their
        // middle at 50.
        h->childAlignment = eng::TextAnchor::MiddleLeft;
        for (int i = 0; i < 3; ++i)
            uitest::MakeBox(row->transform(), uitest::Numbered("R", i), {0, 0}, {0, 0}, {100, 50});
        // An inactive child takes no room.
        uitest::MakeBox(row->transform(), "Hidden", {0, 0}, {0, 0}, {100, 50})->SetActive(false);

        column = eng::CreateUiObject(s, "Column", canvas);
        column->GetComponent<eng::RectTransform>()->Place({0, 1}, {0, 0}, {300, 1000});
        auto* v = column->AddComponent<eng::VerticalLayoutGroup>();
        v->spacing = 20;
        // Stretches the children across the column's direction, so their width of 50 becomes the
        // column's 300 while their height of 80 is kept.
        v->controlChildCrossSize = true;
        for (int i = 0; i < 2; ++i)
            uitest::MakeBox(column->transform(), uitest::Numbered("C", i), {0, 0}, {0, 0},
                            {50, 80});
        auto* fitter = column->AddComponent<eng::ContentSizeFitter>();
        // Replaces the height of 1000 given above with what the children need. The column hangs
        // from its top-left corner, so shrinking raises the bottom edge and the top stays at the
        // screen's top.
        fitter->fitHeight = true;

        grid = eng::CreateUiObject(s, "Grid", canvas);
        grid->GetComponent<eng::RectTransform>()->Place({1, 0}, {0, 0}, {330, 400});
        auto* g = grid->AddComponent<eng::GridLayoutGroup>();
        // The cell size overrides the children's own, which is why they can be created as 1x1
        // boxes.
        g->cellSize = {100, 100};
        g->spacing = {10, 10};
        for (int i = 0; i < 5; ++i)
            uitest::MakeBox(grid->transform(), uitest::Numbered("G", i), {0, 0}, {0, 0}, {1, 1});
    });
    eng::Canvas::ForceUpdateCanvases();
    // Looks elements up by name across the scene, so the names given above must stay unique.
    auto rect = [&](const char* n) {
        return eng::RectTransform::Of(h.scene().Find(n))->screenRect();
    };
    // The left padding of 5 comes first, then each step adds a width of 100 and a spacing of 10:
    // 5, 115, 225.
    EXPECT_NEAR(rect("R0").x, 5, 0.01f);
    EXPECT_NEAR(rect("R1").x, 115, 0.01f);
    EXPECT_NEAR(rect("R2").x, 225, 0.01f);
    EXPECT_NEAR(rect("R1").center().y, 50, 0.01f);

    // The column fits its height to its children and stretches them across.
    EXPECT_NEAR(rect("Column").h, 80 + 20 + 80, 0.01f);
    EXPECT_NEAR(rect("C0").w, 300, 0.01f);
    EXPECT_NEAR(rect("C0").yMax(), 1080, 0.01f);
    // The first child takes 80 and the spacing 20, so the second one's top is 100 lower.
    EXPECT_NEAR(rect("C1").yMax(), 1080 - 100, 0.01f);

    // Three columns fit 330 units; the fourth cell starts the second row.
    const UiRect g0 = rect("G0"), g2 = rect("G2"), g3 = rect("G3");
    // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 units; a fourth would need 430. The third
    // therefore starts two steps of 110 to the right of the first.
    EXPECT_NEAR(g2.x - g0.x, 220, 0.01f);
    EXPECT_NEAR(g3.x, g0.x, 0.01f);
    // Rows run downwards while y points up, so the second row has the smaller y, by one cell and
    // one gap.
    EXPECT_NEAR(g0.y - g3.y, 110, 0.01f);
}

}  // namespace
