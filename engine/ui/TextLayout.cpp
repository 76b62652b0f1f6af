/*
 * Breaks a string into lines and places each code point on a baseline in a box. LayoutText has
 * BreakLines measure glyphs from the start of their line, then shifts every line by its alignment
 * and gives it a baseline counted down from the top of the text block. MeasureText runs the same
 * layout and keeps just the size, so measuring and drawing agree on where lines break.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

struct RawLine {
    size_t first = 0, count = 0;  // glyph range
    float width = 0;
};

/// Measures glyphs and cuts them into lines; glyph x is relative to the line start.
void BreakLines(const TextSettings& s, std::string_view text, float maxWidth,
                std::vector<PlacedGlyph>& glyphs, std::vector<RawLine>& lines) {
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<uint32_t>(i);
        const uint32_t cp = NextCodepoint(text, i);
        glyphs.push_back({cp, byte, 0, 0, cp == '\n' ? 0.0f : s.font->Advance(cp, s.size), 0});
    }
    size_t lineStart = 0;
    // One turn makes one line, and at least one is made: empty text gives one empty line, and a
    // trailing line break adds one more.
    for (;;) {
        float pen = 0;
        size_t lastSpace = SIZE_MAX, end = lineStart;
        bool forced = false;
        for (; end < glyphs.size(); ++end) {
            PlacedGlyph& g = glyphs[end];
            if (g.codepoint == '\n') {
                forced = true;
                break;
            }
            if (end > lineStart)
                pen += s.font->Kerning(glyphs[end - 1].codepoint, g.codepoint, s.size);
            const bool space = g.codepoint == ' ';
            // Testing end > lineStart keeps at least one glyph on a line, so a very narrow box
            // cannot stall the loop. With advances of 10, no kerning and maxWidth 35, "ab cd"
            // breaks when c would end at 40, and the first line keeps "ab " with width 20.
            if (s.wrap && !space && end > lineStart && pen + g.advance > maxWidth + 0.01f) {
                // Break after the last space, or inside the word when it alone is too long.
                if (lastSpace != SIZE_MAX) end = lastSpace + 1;
                break;
            }
            g.x = pen;
            pen += g.advance;
            if (space) lastSpace = end;
        }
        RawLine line{lineStart, end - lineStart, 0};
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            const PlacedGlyph& g = glyphs[k];
            // Spaces do not count at the end of a line, so centring and right alignment go by the
            // visible glyphs.
            if (g.codepoint != ' ') line.width = std::max(line.width, g.x + g.advance);
        }
        lines.push_back(line);
        if (forced) {
            lineStart = end + 1;  // a line break glyph belongs to no line
        } else if (end >= glyphs.size()) {
            break;
        } else {
            lineStart = end;
        }
    }
}

}  // namespace

TextLayoutResult LayoutText(const TextSettings& s, std::string_view text, UiRect box) {
    TextLayoutResult out;
    out.size = s.size;
    if (!s.font || s.size <= 0) return out;
    std::vector<RawLine> lines;
    BreakLines(s, text, box.w, out.glyphs, lines);

    const float lineHeight = s.font->LineHeight(s.size);
    const float step = lineHeight * s.lineSpacing;
    const float ascent = s.font->Ascent(s.size);
    const float descent = s.font->Descent(s.size);
    // Spacing affects the gaps between lines but not the first line: ascent 30, descent 10 and
    // step 60 give 40 + 120 = 160 for three lines.
    out.height = lines.empty() ? 0 : ascent + descent + step * static_cast<float>(lines.size() - 1);
    for (const RawLine& l : lines) out.width = std::max(out.width, l.width);

    // This depends on TextAnchor listing its values in rows of three: MiddleRight is 5, so column
    // 2 and row 1.
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    float top = box.yMax();
    if (row == 1) top = box.center().y + out.height * 0.5f;
    if (row == 2) top = box.y + out.height;
    for (size_t n = 0; n < lines.size(); ++n) {
        const RawLine& l = lines[n];
        TextLine line;
        line.firstGlyph = static_cast<uint32_t>(l.first);
        line.glyphCount = static_cast<uint32_t>(l.count);
        line.width = l.width;
        line.baseline = top - ascent - step * static_cast<float>(n);
        line.x = box.x;
        if (column == 1) line.x = box.x + (box.w - l.width) * 0.5f;
        if (column == 2) line.x = box.xMax() - l.width;
        for (size_t k = l.first; k < l.first + l.count; ++k) {
            out.glyphs[k].x += line.x;
            out.glyphs[k].baseline = line.baseline;
            out.glyphs[k].line = static_cast<int>(n);
        }
        out.lines.push_back(line);
    }
    return out;
}

Vec2 MeasureText(const TextSettings& s, std::string_view text, float maxWidth) {
    // The zero height and the alignment shift positions but leave the size unchanged.
    const TextLayoutResult r = LayoutText(s, text, {0, 0, maxWidth, 0});
    return {r.width, r.height};
}

}  // namespace eng
