#pragma once
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

/// A label: UTF-8 text in a font, size and colour, aligned in its rectangle, wrapped at spaces,
/// optionally shrunk to fit (best fit) and drawn with a soft drop shadow.
class Text : public Graphic {
public:
    std::string text;
    /// Null uses Font::Default().
    std::shared_ptr<Font> font;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap lines at the rectangle's width; off lets a line run past it.
    bool wrap = true;
    /// Lines below the rectangle are still drawn; off drops them.
    bool verticalOverflow = true;
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 72;
    float lineSpacing = 1;
    /// Drawn under the glyphs at shadowOffset (canvas units) when its alpha is above 0.
    Vec4 shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -3};
    /// Drawn around the glyphs, outlineWidth canvas units thick, when its alpha is above 0.
    Vec4 outlineColor{0, 0, 0, 0};
    float outlineWidth = 3;

    /// Size the text needs without wrapping.
    float preferredWidth() const;
    /// Height the text needs when wrapped at the current rectangle width.
    float preferredHeight() const;
    /// Width and height of the text wrapped at `maxWidth` (no wrapping when wrap is off).
    Vec2 Measure(float maxWidth) const;
    /// The layout of the last pass (or now, for the current rectangle).
    const TextLayoutResult& layout() const;
    /// Font size after best fit.
    float fontSizeUsed() const { return layout().size; }

    void Populate(UiDrawList& list, const RectTransform& rt) override;

private:
    const Font* ResolvedFont() const;
    TextSettings Settings(float size) const;
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float size = 0, w = -1, h = -1, lineSpacing = 0, minSize = 0, maxSize = 0;
        TextAnchor alignment{};
        bool wrap = false, bestFit = false;
        bool operator==(const Key&) const = default;
    };
    mutable Key key_;
    mutable TextLayoutResult layout_;
};

}  // namespace eng
