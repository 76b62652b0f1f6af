#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

/// An on/off switch: a click flips isOn (unless its group forbids switching the last one off),
/// shows `graphic` (the check mark or knob) while on and raises onValueChanged with the value.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<bool> onValueChanged;
    /// Shown while on, hidden while off.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Sets the value; a change raises onValueChanged (and switches the group's others off).
    void SetIsOn(bool on);
    /// Sets the value without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void UiUpdate(RectTransform& rt) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

/// At most one toggle of the group is on; with allowSwitchOff false, one always stays on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// Toggles that are on now.
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnOffOthers(Toggle* on);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
