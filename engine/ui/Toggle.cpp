/*
 * Flips toggles and keeps a group's members in step. Clicks and both public setters end in Set,
 * which stores the value, has the group switch its other members off, then raises the event. The
 * group does that by calling Set on those members. UiUpdate shows the result by changing the
 * graphic's opacity.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Group members that are already off return here, so they raise no event when another one is
    // chosen.
    if (on == isOn_) return;
    isOn_ = on;
    // The others raise their own events before this toggle does, even when this change is silent.
    if (on && group_) group_->TurnOffOthers(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->Remove(this);
    group_ = group;
    if (group) group->Add(this);
    // A toggle that joins while on wins over the member that was on before.
    if (group && isOn_) group->TurnOffOthers(this);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::UiUpdate(RectTransform& rt) {
    Selectable::UiUpdate(rt);
    if (Graphic* g = graphic.Get()) {
        // A canvas group on the graphic hides its children (an icon on the check) as well.
        if (auto* group = g->gameObject()->GetComponent<CanvasGroup>()) {
            group->alpha = isOn_ ? 1.0f : 0.0f;
        } else {
            Vec4 c = g->tint();
            c.w = isOn_ ? 1.0f : 0.0f;
            g->SetTint(c);
        }
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::Add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end())
        toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
    // References to destroyed toggles are dropped in the same sweep.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnOffOthers(Toggle* on) {
    for (const auto& t : toggles_)
        if (t && t.Get() != on) t->Set(false, true);
}

}  // namespace eng
