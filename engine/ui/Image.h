#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTexture.h"

namespace eng {

/// A coloured rectangle, optionally showing a sprite: stretched, 9-sliced (rounded panels) or
/// filled (bars and radial timers) by a fill amount.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Fill origins: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
    /// radial 0 = bottom, 1 = right, 2 = top, 3 = left.

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the sprite's width:height inside the rectangle (simple and filled images).
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UiDrawList& list, const RectTransform& rt) override;

private:
    UiRect DrawRect(const RectTransform& rt) const;
    void AddSliced(UiDrawList& list, const RectTransform& rt, UiRect r, UiRect keep,
                   uint32_t c) const;
    void AddRadial(UiDrawList& list, const RectTransform& rt, UiRect r, uint32_t c) const;
    float fillAmount_ = 1;
};

/// Shows a whole texture (or a part of it by uvRect) without slicing: the minimap's render
/// texture, a downloaded picture.
class RawImage : public Graphic {
public:
    std::shared_ptr<UiTexture> texture;
    /// Normalised part of the texture shown: x, y from the bottom-left, width, height.
    UiRect uvRect{0, 0, 1, 1};

    void Populate(UiDrawList& list, const RectTransform& rt) override;
};

}  // namespace eng
