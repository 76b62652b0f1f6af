#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UiTypes.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    const Font* font = nullptr;
    float size = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines at spaces (or inside a word too long for a line) to fit the box width.
    bool wrap = true;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1;
};

/// One laid-out code point: its pen position on the baseline, in the box's units with the
/// origin at the box's lower-left corner.
struct PlacedGlyph {
    uint32_t codepoint;
    uint32_t byte;  // index of its first byte in the text
    float x, baseline, advance;
    int line;
};

struct TextLine {
    uint32_t firstGlyph = 0, glyphCount = 0;
    float x = 0, baseline = 0, width = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    float size = 0;    // font size used
};

/// Breaks `text` into lines for a box and aligns them in it. Without a font the result is empty.
TextLayoutResult LayoutText(const TextSettings& settings, std::string_view text, UiRect box);
/// Width of the widest line and the height of all lines, wrapping at maxWidth when wrap is on.
Vec2 MeasureText(const TextSettings& settings, std::string_view text, float maxWidth = 1e30f);

}  // namespace eng
