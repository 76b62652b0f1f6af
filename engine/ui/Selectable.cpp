#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace eng {

bool Selectable::IsInteractable() const {
    const RectTransform* rt = rectTransform();
    return interactable && (!rt || rt->groupInteractable());
}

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
    if (Graphic* g = Target()) g->SetTint(StateColor());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    pressed_ = true;
    if (EventSystem::current) EventSystem::current->SetSelectedGameObject(gameObject());
}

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
    if (Graphic* g = Target()) g->SetTint({1, 1, 1, 1});
    UiPart::EngineDisable();
}

}  // namespace eng
