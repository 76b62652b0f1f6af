#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UiTexture.h"

namespace eng {

/// One shared single-channel texture holding every glyph of every font and the theme's shapes,
/// so most of a screen draws in a handful of batches. Regions are packed in shelves; a region's
/// edge pixels are repeated into a 2-pixel margin so filtering never reads a neighbour.
class UiAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kMargin = 2;

    static UiAtlas& Shared();

    const std::shared_ptr<UiTexture>& texture() const { return texture_; }
    /// Copies a w x h block of values (row 0 at the top) into a free region; false when full.
    /// (x, y) is the block's top-left pixel in the atlas.
    bool Add(int w, int h, const uint8_t* values, int& x, int& y);
    /// Texture coordinates of a fully opaque texel, for untextured quads.
    Vec2 whiteUv() const { return whiteUv_; }

private:
    UiAtlas();
    bool Place(int w, int h, int& x, int& y);
    std::shared_ptr<UiTexture> texture_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    Vec2 whiteUv_{0, 0};
};

}  // namespace eng
