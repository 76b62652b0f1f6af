/*
 * Keeps a number within a range, sets it from the pointer's position along a track, and shows it
 * by moving the anchors of a fill and a handle. Every change goes through Set, which cleans the
 * value, while UiUpdate only reads it back.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

float Slider::Clean(float v) const {
    // Sorting the bounds allows a reversed range, as std::clamp needs low before high.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    // Compares after cleaning, so with whole numbers 7.6 followed by 8.2 gives 8 twice and
    // notifies once. The value is stored before listeners run, so they read the new one.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// An empty range gives 0 instead of dividing by zero. Reversed ranges work too: from 10 to 0,
// value 7 gives 0.3.
float Slider::normalizedValue() const {
    return maxValue == minValue
               ? 0.0f
               : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the fill's parent (the fill area) when there is one, else the slider itself.
    const RectTransform* track = rectTransform();
    if (RectTransform* fill = fillRect.Get())
        if (Transform* p = fill->transform()->parent())
            if (RectTransform* area = RectTransform::Of(p->gameObject())) track = area;
    if (!track) return;
    const UiRect r = track->rect();
    if (r.w <= 0) return;
    // Local x is measured from the track's pivot, so r.x is subtracted: on a 200-wide centred
    // track, x = 50 gives 150 / 200 = 0.75.
    SetNormalizedValue((track->ScreenToLocal(screen).x - r.x) / r.w);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press and selection; then the value jumps to the pressed point
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (e.button == MouseButton::Left && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == MouseButton::Left && IsInteractable()) SetFromPointer(e.position);
}

void Slider::UiUpdate(RectTransform& rt) {
    Selectable::UiUpdate(rt);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        // At t = 0.25 the fill's anchors span the left quarter of its parent; its sizeDelta is
        // left alone.
        fill->anchorMax = {t, 1};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
    }
}

}  // namespace eng
