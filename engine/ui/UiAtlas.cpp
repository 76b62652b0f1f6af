/*
 * Packs small single-channel images into one large texture, left to right on shelves stacked from
 * row 0. Add asks Place for a free region, then copies the block and stretches its edges over the
 * margin. Space is never given back, so a region keeps its position for the atlas's lifetime.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <vector>

namespace eng {

UiAtlas& UiAtlas::Shared() {
    static UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas() {
    texture_ = UiTexture::FromR8(kSize, kSize, nullptr, true);
    const std::vector<uint8_t> white(4 * 4, 255);
    int x = 0, y = 0;
    Add(4, 4, white.data(), x, y);
    // The block lands at (2, 2), so this is the corner shared by its four middle texels, (4, 4) /
    // 2048; filtering there blends white with white.
    whiteUv_ = {(x + 2.0f) / kSize, (y + 2.0f) / kSize};
}

bool UiAtlas::Place(int w, int h, int& x, int& y) {
    const int fw = w + 2 * kMargin, fh = h + 2 * kMargin;
    // A new shelf starts below the tallest block of the old one. With 2040 used, a 10-wide block
    // needs 14, and 2054 is past 2048.
    if (shelfX_ + fw > kSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + fh > kSize || fw > kSize) return false;
    x = shelfX_ + kMargin;
    y = shelfY_ + kMargin;
    shelfX_ += fw;
    shelfH_ = std::max(shelfH_, fh);
    return true;
}

bool UiAtlas::Add(int w, int h, const uint8_t* values, int& x, int& y) {
    if (w <= 0 || h <= 0 || !values || !Place(w, h, x, y)) return false;
    std::vector<uint8_t>& px = texture_->mutablePixels();
    // Every pixel of the region and its margin takes the nearest pixel of the block.
    for (int row = -kMargin; row < h + kMargin; ++row) {
        const int sy = std::clamp(row, 0, h - 1);
        uint8_t* out = &px[static_cast<size_t>(y + row) * kSize + x];
        for (int col = -kMargin; col < w + kMargin; ++col)
            out[col] = values[sy * w + std::clamp(col, 0, w - 1)];
    }
    texture_->MarkChanged();
    return true;
}

}  // namespace eng
