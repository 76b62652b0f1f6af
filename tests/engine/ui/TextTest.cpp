// Text layout with the shipped Roboto font: measurement, wrapping, alignment and best fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::TextSettings;

// Checks text at two levels: the layout functions called directly, and the Text component inside a
// canvas scene. Expected positions and sizes are computed from the font's own metrics or from a
// second measurement, so few numbers are fixed by hand. The layout fixture holds the shared font,
// and the settings it hands out carry only a raw pointer to it, so they must not outlive the
// fixture. A last test looks up icon names in the icon font.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test goes on to use a null font.
        ASSERT_NE(font, nullptr) << "assets/fonts/Roboto-Regular.ttf must load";
    }
    TextSettings Settings(float size = 40, eng::TextAnchor a = eng::TextAnchor::UpperLeft) {
        return {font.get(), size, a, true, 1};
    }
    /// Text of one laid-out line.
    static std::string LineText(const eng::TextLayoutResult& r, size_t line) {
        std::string s;
        const eng::TextLine& l = r.lines[line];
        // A line owns no glyphs; it is a range in the result's one glyph array, turned back into
        // UTF-8 here.
        for (uint32_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i)
            s += eng::EncodeUtf8(r.glyphs[i].codepoint);
        return s;
    }
    std::shared_ptr<eng::Font> font = eng::Font::Default();
};

TEST_F(TextLayoutTest, MeasuresWithAdvancesKerningAndSize) {
    const float a = font->Advance('A', 40), v = font->Advance('V', 40),
                k = font->Kerning('A', 'V', 40);
    EXPECT_LT(k, 0) << "Roboto tightens A and V";
    // Kerning is negative for this pair and counts once, between the two letters, so the text is
    // narrower than its advances added up.
    EXPECT_NEAR(eng::MeasureText(Settings(), "AV").x, a + k + v, 1e-3f);
    // Everything scales with the size.
    EXPECT_NEAR(eng::MeasureText(Settings(80), "Bus stop").x,
                2 * eng::MeasureText(Settings(40), "Bus stop").x, 1e-2f);
    // Three lines: one line's height plus two line steps.
    const float h3 = eng::MeasureText(Settings(), "a\nb\nc").y;
    // Three baselines have two gaps between them, so the line height counts twice, with one ascent
    // above and one descent below.
    EXPECT_NEAR(h3, font->Ascent(40) + font->Descent(40) + 2 * font->LineHeight(40), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsLinesInsideTheBox) {
    const float fits = eng::MeasureText(Settings(), "one two three").x;
    // One unit of slack lets the first three words fit but leaves no room for the fourth.
    const eng::UiRect box{0, 0, fits + 1, 500};
    const eng::TextLayoutResult r = eng::LayoutText(Settings(), "one two three four", box);
    ASSERT_EQ(r.lines.size(), 2u);
    // The space at the break stays on the first line as a glyph, yet the width check below still
    // expects that line to fit the box.
    EXPECT_EQ(LineText(r, 0), "one two three ");
    EXPECT_EQ(LineText(r, 1), "four");
    for (const eng::TextLine& l : r.lines) EXPECT_LE(l.width, box.w);
    // Lines go downward from the top edge.
    EXPECT_GT(r.lines[0].baseline, r.lines[1].baseline);
    EXPECT_NEAR(r.lines[0].baseline, box.yMax() - font->Ascent(40), 1e-3f);
}

TEST_F(TextLayoutTest, BreaksInsideAWordTooLongForALine) {
    // Half a unit of slack admits four letters but not a fifth, so ten letters split into 4, 4 and
    // 2.
    const float narrow = eng::MeasureText(Settings(), "abcd").x + 0.5f;
    const eng::TextLayoutResult r = eng::LayoutText(Settings(), "abcdefghij", {0, 0, narrow, 500});
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(LineText(r, 0), "abcd");
    EXPECT_EQ(LineText(r, 2), "ij");
}

TEST_F(TextLayoutTest, HonoursLineBreaksAndEmptyLines) {
    const eng::TextLayoutResult r = eng::LayoutText(Settings(), "top\n\nbottom", {0, 0, 1000, 500});
    // Two breaks in a row give a middle line without glyphs, and the break characters themselves
    // do not show up in any line's text.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(LineText(r, 1), "");
    EXPECT_EQ(LineText(r, 2), "bottom");
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const eng::UiRect box{100, 50, 600, 300};
    const float w = eng::MeasureText(Settings(), "Level 12").x;
    // Returns the line by value, because the layout result it comes from is a temporary that ends
    // with the statement.
    auto first = [&](eng::TextAnchor a) {
        return eng::LayoutText(Settings(40, a), "Level 12", box).lines[0];
    };
    EXPECT_NEAR(first(eng::TextAnchor::UpperRight).x + w, box.xMax(), 1e-3f);
    // The box spans 100 to 700 across, so a centred line starts at 100 plus half of what its width
    // leaves of 600.
    EXPECT_NEAR(first(eng::TextAnchor::MiddleCenter).x, box.x + (box.w - w) / 2, 1e-3f);
    const eng::TextLine bottom = first(eng::TextAnchor::LowerLeft);
    // Y grows upward and Descent is a positive distance, so the baseline sits that far above the
    // box's bottom edge at 50.
    EXPECT_NEAR(bottom.baseline - font->Descent(40), box.y, 1e-3f);
}

class TextComponent : public uitest::UiTest {};

TEST_F(TextComponent, BestFitPicksTheLargestSizeThatFits) {
    eng::Text* text = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* go = uitest::MakeBox(uitest::MakeCanvas(s, "Canvas")->transform(), "Label",
                                              {0.5f, 0.5f}, {0, 0}, {300, 120});
        // MakeBox adds an Image; switching it off leaves the box as a plain frame for the text.
        go->GetComponent<eng::Image>()->SetEnabled(false);
        text = go->AddComponent<eng::Text>();
    });
    text->text = "Not enough cash for the repair";
    text->bestFit = true;
    text->bestFitMinSize = 10;
    text->bestFitMaxSize = 80;
    eng::Canvas::ForceUpdateCanvases();
    const float used = text->fontSizeUsed();
    EXPECT_LT(used, 80);
    TextSettings s{eng::Font::Default().get(), used, eng::TextAnchor::UpperLeft, true, 1};
    EXPECT_LE(eng::MeasureText(s, text->text, 300).y, 120);
    // The chosen size fits the 300 by 120 box and one unit more does not, which pins it as the
    // largest to within a step of one.
    s.size = used + 1;
    EXPECT_GT(eng::MeasureText(s, text->text, 300).y, 120);
    // A short text fits at the largest size.
    text->text = "OK";
    // The new size is expected without another canvas update, so fontSizeUsed must not return the
    // value found for the longer text.
    EXPECT_EQ(text->fontSizeUsed(), 80);
}

TEST_F(TextComponent, OutlinesDrawGrownGlyphsUnderTheText) {
    eng::Text* text = nullptr;
    h.Build([&](eng::Scene& s) {
        eng::GameObject* go =
            eng::CreateUiObject(s, "Label", uitest::MakeCanvas(s, "Canvas")->transform());
        go->GetComponent<eng::RectTransform>()->sizeDelta = {600, 100};
        text = go->AddComponent<eng::Text>();
    });
    text->text = "Bus";
    text->fontSize = 40;
    auto shades = [&] {
        std::vector<float> out;
        const auto& v = eng::UiSystem::Current()->BuildDrawList(1920, 1080).vertices();
        // Each glyph is a quad of four vertices, so one vertex in four gives one shade per glyph:
        // three for "Bus".
        for (size_t i = 0; i < v.size(); i += 4) out.push_back(v[i].shade);
        return out;
    };
    EXPECT_EQ(shades(), (std::vector<float>{1, 1, 1}));
    text->outlineColor = {0, 0, 0, 1};
    text->outlineWidth = 2;
    const std::vector<float> outlined = shades();
    // The outline adds a second quad per glyph. The grown quads come first in the list, so the
    // plain ones are drawn over them.
    ASSERT_EQ(outlined.size(), 6u);
    // Two canvas units at size 40 (the bake size) are two field pixels: 2 * 0.5 / spread.
    const float growth = 2 * 0.5f / eng::Font::kSdfSpread;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(outlined[i], 1 + growth, 1e-5f);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(outlined[i], 1.0f);
}

TEST_F(TextComponent, PreferredSizeFollowsTheText) {
    // This component belongs to no game object or canvas, so measuring has to work from its own
    // fields alone.
    eng::Text t;
    t.fontSize = 30;
    t.text = "1000 $";
    const float w = t.preferredWidth();
    t.text = "100000 $";
    EXPECT_GT(t.preferredWidth(), w);
    t.wrap = true;
    // The narrow width is 60 % of what the shorter text needed, which forces a wrap; a million
    // units stands for no limit.
    EXPECT_GT(t.Measure(w * 0.6f).y, t.Measure(1e6f).y) << "a narrow box wraps onto more lines";
}

// An unknown name gives codepoint 0, so each name is checked both for a nonzero code and for a
// glyph the font really has.
TEST(IconsTest, NamesMapToCodepointsTheIconFontHas) {
    auto font = eng::Icons::IconFont();
    ASSERT_NE(font, nullptr);
    for (const char* name : {"pause", "home", "replay", "local_gas_station", "build", "settings",
                             "arrow_back", "lock", "play_arrow"}) {
        const uint32_t cp = eng::Icons::Codepoint(name);
        EXPECT_NE(cp, 0u) << name;
        EXPECT_TRUE(font->HasGlyph(cp)) << name;
    }
    EXPECT_EQ(eng::Icons::Codepoint("pause"), 0xE034u);
    EXPECT_EQ(eng::Icons::Codepoint("no_such_icon_here"), 0u);
    EXPECT_EQ(eng::Icons::Glyph("home"), eng::EncodeUtf8(0xE88A));
}

}  // namespace
