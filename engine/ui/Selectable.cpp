/*
 * Turns pointer events into hover and press flags, and those into a colour that fades on the
 * target graphic. The event handlers only record state; UiUpdate, called once per layout pass,
 * reads it through StateColor and applies the tint.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace eng {

bool Selectable::IsInteractable() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform only the control's own flag counts.
    return interactable && (!rt || rt->groupInteractable());
}

// The order sets priority: disabled beats pressed, and pressed beats hovered. A press lasts until
// pointer up, so moving off the control keeps the pressed colour.
Vec4 Selectable::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return rectTransform() ? rectTransform()->graphic() : nullptr;
}

void Selectable::UiUpdate(RectTransform& /*rt*/) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    const Vec4 target = StateColor();
    const float now = Time::realtimeSinceStartup();
    // The first tint after enabling jumps straight to the state's colour instead of fading from an
    // old one.
    if (!tinted_ || fadeDuration <= 0) {
        shown_ = target;
    } else {
        // Each channel moves at most the whole 0..1 range per fadeDuration.
        const float step = std::max(0.0f, now - lastTint_) / fadeDuration;
        // With fadeDuration 0.08 and 0.02 s elapsed the step is 0.25, enough to go from 1 to 0.78
        // in one update.
        for (int i = 0; i < 4; ++i) shown_[i] = math::MoveTowards(shown_[i], target[i], step);
    }
    tinted_ = true;
    lastTint_ = now;
    g->SetTint(shown_);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    pressed_ = true;
    if (EventSystem::current) EventSystem::current->SetSelectedGameObject(gameObject());
}

// Has no interactable check, so a control disabled while held is still released.
void Selectable::OnPointerUp(PointerEventData& /*e*/) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData& /*e*/) {
    hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData& /*e*/) {
    hovered_ = false;
}

void Selectable::EngineDisable() {
    pressed_ = hovered_ = false;
    tinted_ = false;
    // Must run before the base call, which detaches this part and clears rectTransform(), the
    // route Target() uses when targetGraphic is unset.
    if (Graphic* g = Target()) g->SetTint({1, 1, 1, 1});
    UiPart::EngineDisable();
}

}  // namespace eng
