/*
 * Turns a string into positioned glyphs and then into textured quads. Populate takes glyph
 * positions from layout(), which keeps its last result and rebuilds it when the text, font, box
 * size or another value in its key differs, and draws them as shadow, outline and face in that
 * order. Colours are not in the key because they never move a glyph.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace eng {

const Font* Text::ResolvedFont() const {
    if (font) return font.get();
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

TextSettings Text::Settings(float size) const {
    return {ResolvedFont(), size, alignment, wrap, lineSpacing};
}

float Text::preferredWidth() const {
    TextSettings s = Settings(fontSize);
    s.wrap = false;
    return MeasureText(s, text).x;
}

// Without a rectangle the width is practically endless, so just the line breaks in the text add
// height.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    return Measure(rt ? rt->rect().w : 1e30f).y;
}

Vec2 Text::Measure(float maxWidth) const {
    return MeasureText(Settings(fontSize), text, maxWidth);
}

const TextLayoutResult& Text::layout() const {
    const RectTransform* rt = rectTransform();
    const UiRect box = rt ? rt->rect() : UiRect{0, 0, 1e30f, 1e30f};
    Key key{text,           ResolvedFont(), fontSize,  box.w, box.h,  lineSpacing,
            bestFitMinSize, bestFitMaxSize, alignment, wrap,  bestFit};
    // The rectangle's position moves glyphs with it, so the cache keeps them relative to it.
    const UiRect origin{0, 0, box.w, box.h};
    if (!(key == key_)) {
        key_ = std::move(key);
        float size = fontSize;
        if (bestFit) {
            // Largest whole size between the bounds whose text fits the box.
            int lo = static_cast<int>(std::ceil(bestFitMinSize)),
                hi = static_cast<int>(bestFitMaxSize);
            // Starting from the lower bound means that size is kept even when nothing fits.
            // fontSize plays no part in best fit.
            size = static_cast<float>(lo);
            // Binary search: with bounds 10 and 72 it tries 41 first, then 57 if 41 fits or 25 if
            // it does not.
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                const Vec2 need = MeasureText(Settings(static_cast<float>(mid)), text, box.w);
                // Width is tested just for unwrapped text, since wrapping already breaks lines at
                // the box width. The 0.01 absorbs float rounding.
                if (need.y <= box.h + 0.01f && (wrap || need.x <= box.w + 0.01f)) {
                    size = static_cast<float>(mid);
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        layout_ = LayoutText(Settings(size), text, origin);
    }
    return layout_;
}

void Text::Populate(UiDrawList& list, const RectTransform& rt) {
    Font* f = const_cast<Font*>(ResolvedFont());
    if (!f || text.empty()) return;
    const Vec4 colour = DrawColor(rt);
    if (colour.w <= 0.0f) return;
    const TextLayoutResult& lay = layout();
    const UiRect box = rt.rect();
    const float scale = lay.size / Font::kBakeSize;
    const float descent = f->Descent(lay.size);
    list.SetState(f->atlas(), UiShade::Text, rt.clip());
    auto emit = [&](Vec2 offset, uint32_t c) {
        for (const PlacedGlyph& pg : lay.glyphs) {
            if (pg.codepoint == ' ' || pg.codepoint == '\n') continue;
            // Baselines count up from the box's lower edge, so a line with baseline 8 and descent
            // 10 would reach -2 and is dropped.
            if (!verticalOverflow && pg.baseline - descent < 0) continue;
            const Font::Glyph& g = f->GetGlyph(pg.codepoint);
            if (!g.visible) continue;
            const UiRect q{box.x + pg.x + g.x0 * scale + offset.x,
                           box.y + pg.baseline + g.y0 * scale + offset.y, (g.x1 - g.x0) * scale,
                           (g.y1 - g.y0) * scale};
            AddRectQuad(list, rt, q, g.s0, g.t1, g.s1, g.t0, c);
        }
    };
    // Distance-field units per canvas unit: the field falls by 0.5 over kSdfSpread bake pixels.
    const float growthPerUnit = 0.5f / Font::kSdfSpread / scale;
    const float outline = outlineColor.w > 0 ? outlineWidth * growthPerUnit : 0.0f;
    if (shadowColor.w > 0) {
        Vec4 sc = shadowColor;
        sc.w *= colour.w;
        // The shadow grows by the outline width too, so it matches the silhouette of outlined
        // text.
        list.SetTextGrowth(outline);
        emit(shadowOffset, PackColor(sc));
    }
    if (outline > 0) {
        Vec4 oc = outlineColor;
        oc.w *= colour.w;
        list.SetTextGrowth(outline);
        emit({0, 0}, PackColor(oc));
    }
    // The growth must return to 0 before the face is drawn, or the face would be as thick as the
    // outline and hide it.
    list.SetTextGrowth(0);
    emit({0, 0}, PackColor(colour));
}

}  // namespace eng
