/*
 * Collects UI triangles into shared vertex and index arrays, cut into commands by texture and clip
 * and, separately, into elements by index range. SetState only records state; Current opens a
 * command when a shape arrives, or continues the last one if its texture and clip match again.
 * Clear forces a fresh command.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/UiAtlas.h"

namespace eng {

bool UiClip::Contains(Vec2 p) const {
    if (rectOn && !rect.Contains(p)) return false;
    if (ellipseOn) {
        if (ellipse.w <= 0 || ellipse.h <= 0) return false;
        // Scales the offset so the ellipse becomes a unit circle: in a 200 x 100 ellipse, (80, 40)
        // from the centre gives (0.8, 0.8), and 1.28 is outside.
        const Vec2 d = (p - ellipse.center()) / (ellipse.size() * 0.5f);
        if (glm::dot(d, d) > 1.0f) return false;
    }
    return true;
}

bool UiClip::operator==(const UiClip& o) const {
    auto same = [](const UiRect& a, const UiRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    return rectOn == o.rectOn && ellipseOn == o.ellipseOn && (!rectOn || same(rect, o.rect)) &&
           (!ellipseOn || same(ellipse, o.ellipse));
}

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    elements_.clear();
    texture_.reset();
    stateChanged_ = true;
}

void UiDrawList::SetState(const std::shared_ptr<UiTexture>& texture, UiShade shade,
                          const UiClip& clip) {
    const bool white = !texture;
    const std::shared_ptr<UiTexture>& t = white ? UiAtlas::Shared().texture() : texture;
    shade_ = shade;
    white_ = white;
    // Shade is stored before this return because each vertex carries it, so text and untextured
    // shapes on the atlas can share a command.
    if (!stateChanged_ && t == texture_ && clip == clip_) return;
    texture_ = t;
    clip_ = clip;
    stateChanged_ = true;
}

UiDrawCmd& UiDrawList::Current() {
    if (stateChanged_) {
        stateChanged_ = false;
        const bool merge = !commands_.empty() && commands_.back().texture == texture_ &&
                           commands_.back().clip == clip_;
        if (!merge)
            commands_.push_back(
                {texture_, shade_, clip_, static_cast<uint32_t>(indices_.size()), 0});
    }
    return commands_.back();
}

void UiDrawList::BeginElement() {
    const auto at = static_cast<uint32_t>(indices_.size());
    // An element that drew nothing is moved here and reused, so no empty ones pile up.
    if (!elements_.empty() && elements_.back().indexCount == 0)
        elements_.back().firstIndex = at;
    else
        elements_.push_back({at, 0});
}

UiVertex UiDrawList::Prepare(UiVertex v) const {
    if (white_) v.uv = UiAtlas::Shared().whiteUv();
    // 0 marks plain shapes, 1 to 1.45 text: growth 0.2 gives 1.2, while 0.6 is held at 1.45.
    v.shade = shade_ == UiShade::Text ? 1.0f + std::clamp(growth_, 0.0f, 0.45f) : 0.0f;
    return v;
}

void UiDrawList::AddQuad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr,
                         const UiVertex& tl) {
    // Must come before the indices are added: a new command takes their current count as its
    // start.
    UiDrawCmd& cmd = Current();
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {Prepare(bl), Prepare(br), Prepare(tr), Prepare(tl)});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    cmd.indexCount += 6;
    if (!elements_.empty()) elements_.back().indexCount += 6;
}

void UiDrawList::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    UiDrawCmd& cmd = Current();
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {Prepare(a), Prepare(b), Prepare(c)});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    cmd.indexCount += 3;
    // Triangles added before the first BeginElement belong to no element.
    if (!elements_.empty()) elements_.back().indexCount += 3;
}

}  // namespace eng
