#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace eng {

void ScrollRect::Range(Vec2& lo, Vec2& hi) const {
    lo = hi = Vec2(0);
    const RectTransform* view = rectTransform();
    const RectTransform* c = content.Get();
    if (!view || !c) return;
    const float scale = std::max(1e-6f, view->localToScreen().scaleX());
    const UiRect v = view->screenRect(), r = c->screenRect();
    // Moving by d units shifts the content d*scale pixels; it must keep covering the view.
    for (int axis = 0; axis < 2; ++axis) {
        const float vMin = axis == 0 ? v.x : v.y, vMax = axis == 0 ? v.xMax() : v.yMax();
        const float cMin = axis == 0 ? r.x : r.y, cMax = axis == 0 ? r.xMax() : r.yMax();
        if (cMax - cMin <= vMax - vMin) continue;  // smaller than the view: nothing to scroll
        lo[axis] = (vMax - cMax) / scale;
        hi[axis] = (vMin - cMin) / scale;
    }
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 lo, hi;
    Range(lo, hi);
    delta = glm::clamp(delta, lo, hi);
    c->anchoredPosition += delta;
    // Keep the cached rectangle in step until the next layout pass.
    Canvas::ForceUpdateCanvases();
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 lo, hi;
    Range(lo, hi);
    // Moving by lo shows the content's top (or right) end, by hi its bottom (or left) end.
    Vec2 out{0, 1};
    for (int axis = 0; axis < 2; ++axis)
        if (hi[axis] - lo[axis] > 1e-4f) out[axis] = 1 - (0 - lo[axis]) / (hi[axis] - lo[axis]);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Vec2 lo, hi;
    Range(lo, hi);
    Vec2 delta{0, 0};
    for (int axis = 0; axis < 2; ++axis)
        delta[axis] = lo[axis] + (1 - std::clamp(p[axis], 0.0f, 1.0f)) * (hi[axis] - lo[axis]);
    MoveContent(delta);
}

void ScrollRect::OnBeginDrag(PointerEventData& /*e*/) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* view = rectTransform();
    if (!view) return;
    MoveContent(e.delta / std::max(1e-6f, view->localToScreen().scaleX()));
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {}

void ScrollRect::OnScroll(PointerEventData& e) {
    // Wheel up shows what is above: the content moves down.
    MoveContent(Vec2(-e.delta.x, -e.delta.y) * scrollSensitivity);
}

}  // namespace eng
