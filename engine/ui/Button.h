#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

/// A pressable control. onClick runs when a pointer goes down and up on it while it is
/// interactable; code and scene wiring add listeners, and onClick.Invoke() presses it from code
/// (it runs even when the button is not interactable, as a direct call does).
class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
