/*
 * Turns sprites and textures into triangles, with the fill cutting an image rather than squashing
 * it. Populate() settles the colour, draw state and aspect-corrected rectangle, then hands over to
 * AddSliced() for whole images and straight fills or to AddRadial() for partial radial ones. Both
 * work in local units and express points as fractions of the sprite, which SpriteUv() turns into
 * texture coordinates. RawImage skips all of that and draws one quad from its uvRect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

/// Texture coordinates of a point given as fractions (fx, fy from the bottom-left) of a sprite.
Vec2 SpriteUv(const Sprite& s, float fx, float fy) {
    const float u = s.u0 + (s.u1 - s.u0) * fx;
    const float v = s.v0 + (s.v1 - s.v0) * fy;
    const bool bottomUp = s.texture && s.texture->rowsBottomUp();
    // Sprite coordinates count up from the bottom, so textures stored top row first need v flipped
    // here.
    return {u, bottomUp ? v : 1.0f - v};
}

/// Fractions of `r` at point p.
Vec2 FractionIn(const UiRect& r, Vec2 p) {
    // A flat rectangle yields 0 instead of dividing by zero.
    return {r.w > 0 ? (p.x - r.x) / r.w : 0.0f, r.h > 0 ? (p.y - r.y) / r.h : 0.0f};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::DrawRect(const RectTransform& rt) const {
    UiRect r = rt.rect();
    if (!preserveAspect || type == Type::Sliced || !sprite.texture) return r;
    const float pw = sprite.pixelWidth(), ph = sprite.pixelHeight();
    if (pw <= 0 || ph <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float aspect = pw / ph;
    // The rectangle is too wide for the sprite, so the height stays and the width shrinks; the
    // pivot shares out the space left over. A square sprite in a 200 by 100 rectangle with pivot.x
    // 0.5 becomes 100 wide and moves right by 50.
    if (r.w / r.h > aspect) {
        const float w = r.h * aspect;
        r.x += (r.w - w) * rt.pivot.x;
        r.w = w;
    } else {
        const float h = r.w / aspect;
        r.y += (r.h - h) * rt.pivot.y;
        r.h = h;
    }
    return r;
}

// Lays the sprite out over all of `r` but emits only what falls inside `keep`, so a partly filled
// bar shows a cut-off sprite. Without borders the outer rows and columns have no size, and the
// single centre cell makes one quad.
void Image::AddSliced(UiDrawList& list, const RectTransform& rt, UiRect r, UiRect keep,
                      uint32_t c) const {
    // Border sizes in local units; squeezed when the rectangle is smaller than the corners.
    const bool sliced = sprite.HasBorder() && sprite.texture;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.0f;
    float bl = sliced ? sprite.borderLeft / ppu : 0, br = sliced ? sprite.borderRight / ppu : 0;
    float bb = sliced ? sprite.borderBottom / ppu : 0, bt = sliced ? sprite.borderTop / ppu : 0;
    // One factor for both axes keeps rounded corners round (and turns a circle into a pill).
    float k = 1;
    // Borders of 20 and 20 in a width of 30 give k = 0.75, so each side takes 15 and the middle
    // column vanishes.
    if (bl + br > r.w && bl + br > 0) k = std::min(k, r.w / (bl + br));
    if (bb + bt > r.h && bb + bt > 0) k = std::min(k, r.h / (bb + bt));
    bl *= k, br *= k, bb *= k, bt *= k;
    const float pw = std::max(1.0f, sprite.pixelWidth()), ph = std::max(1.0f, sprite.pixelHeight());
    const float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    // These fractions use the unsqueezed borders, so a shrunken corner still shows its whole piece
    // of the sprite.
    const float fxs[4] = {0, sliced ? sprite.borderLeft / pw : 0,
                          sliced ? 1 - sprite.borderRight / pw : 1, 1};
    const float fys[4] = {0, sliced ? sprite.borderBottom / ph : 0,
                          sliced ? 1 - sprite.borderTop / ph : 1, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const UiRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.w <= 0 || cell.h <= 0) continue;
            const UiRect part = cell.Intersect(keep);
            if (part.w <= 0 || part.h <= 0) continue;
            // Texture fractions of the kept part, interpolated inside the cell.
            const Vec2 a = FractionIn(cell, part.min()), b = FractionIn(cell, part.max());
            // If `keep` covers the left half of a cell, a.x is 0 and b.x is 0.5, so the quad shows
            // just the left half of that cell's texture.
            const float fx0 = fxs[i] + (fxs[i + 1] - fxs[i]) * a.x,
                        fx1 = fxs[i] + (fxs[i + 1] - fxs[i]) * b.x;
            const float fy0 = fys[j] + (fys[j + 1] - fys[j]) * a.y,
                        fy1 = fys[j] + (fys[j + 1] - fys[j]) * b.y;
            const Vec2 uv0 = SpriteUv(sprite, fx0, fy0), uv1 = SpriteUv(sprite, fx1, fy1);
            AddRectQuad(list, rt, part, uv0.x, uv0.y, uv1.x, uv1.y, c);
        }
    }
}

void Image::AddRadial(UiDrawList& list, const RectTransform& rt, UiRect r, uint32_t c) const {
    const float sweep = fillAmount_ * 2.0f * math::kPi;
    // Angles run anticlockwise from the positive x axis, in the order bottom, right, top, left.
    const float startAngles[4] = {-0.5f * math::kPi, 0.0f, 0.5f * math::kPi, math::kPi};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const Vec2 centre = r.center();
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    if (hw <= 0 || hh <= 0) return;

    // The filled region is a fan from the centre; between corners the rim is a straight edge,
    // so the start, the corners passed and the end are all the rim points it needs.
    std::vector<float> params{0.0f, sweep};
    const float corner = std::atan2(hh, hw);
    for (float a : {corner, math::kPi - corner, math::kPi + corner, 2 * math::kPi - corner}) {
        // Corners are measured as distance travelled from the start in the fill direction, wrapped
        // to 0..2π. For a square filled a quarter clockwise from the top, the top-right corner
        // lies at 45° of a 90° sweep and is kept; the bottom-right at 135° is not.
        float s = std::fmod((a - start) * dir, 2 * math::kPi);
        if (s < 0) s += 2 * math::kPi;
        if (s > 0 && s < sweep) params.push_back(s);
    }
    std::sort(params.begin(), params.end());
    auto rim = [&](float s) {
        const float a = start + dir * s;
        const float cs = std::cos(a), sn = std::sin(a);
        // The ray meets a vertical side at hw/|cos| and a horizontal one at hh/|sin|; the nearer
        // hit is the rim. The huge fallback rules out a side the ray runs parallel to.
        const float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f,
                                 std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f);
        return centre + Vec2(cs, sn) * t;
    };
    auto vert = [&](Vec2 p) {
        const Vec2 f = FractionIn(r, p);
        return Vertex(rt, p, SpriteUv(sprite, f.x, f.y), c);
    };
    const UiVertex mid = vert(centre);
    for (size_t i = 0; i + 1 < params.size(); ++i) {
        if (params[i + 1] - params[i] <= 1e-6f) continue;
        list.AddTriangle(mid, vert(rim(params[i])), vert(rim(params[i + 1])));
    }
}

void Image::Populate(UiDrawList& list, const RectTransform& rt) {
    const Vec4 colour = DrawColor(rt);
    if (colour.w <= 0.0f) return;
    const uint32_t c = PackColor(colour);
    list.SetState(sprite.texture, UiShade::Texture, rt.clip());
    const UiRect r = DrawRect(rt);
    // A full fill is drawn like a plain image, so AddRadial() only receives partial turns.
    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        AddSliced(list, rt, r, r, c);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(list, rt, r, c);
        return;
    }
    // Origin 1 anchors the kept part to the far edge: a width of 200 filled to 0.25 keeps the last
    // 50 units, starting at r.x + 150.
    UiRect keep = r;
    if (fillMethod == FillMethod::Horizontal) {
        keep.w = r.w * fillAmount_;
        if (fillOrigin == 1) keep.x = r.xMax() - keep.w;
    } else {
        keep.h = r.h * fillAmount_;
        if (fillOrigin == 1) keep.y = r.yMax() - keep.h;
    }
    AddSliced(list, rt, r, keep, c);
}

void RawImage::Populate(UiDrawList& list, const RectTransform& rt) {
    const Vec4 colour = DrawColor(rt);
    if (colour.w <= 0.0f) return;
    list.SetState(texture, UiShade::Texture, rt.clip());
    const bool bottomUp = texture && texture->rowsBottomUp();
    // A uvRect with y 0.25 and height 0.5 gives 0.25 to 0.75 for bottom-up rows and 0.75 to 0.25
    // otherwise, which turns the picture upright.
    const float t0 = bottomUp ? uvRect.y : 1.0f - uvRect.y;
    const float t1 = bottomUp ? uvRect.yMax() : 1.0f - uvRect.yMax();
    AddRectQuad(list, rt, rt.rect(), uvRect.x, t0, uvRect.xMax(), t1, PackColor(colour));
}

}  // namespace eng
