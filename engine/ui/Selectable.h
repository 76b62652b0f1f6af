#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {

/// Base of every control the player can press: interactable flag (combined with the canvas
/// groups above), colour tints by state on a target graphic, hover and press tracking, and
/// selection when pressed.
class Selectable : public UiPart,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds (real time) a tint takes to reach a new state's colour; 0 switches at once.
    float fadeDuration = 0.08f;
    /// Tinted by state; when unset, the graphic on this object.
    Ref<Graphic> targetGraphic;

    /// interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    /// Colour tint for the current state.
    virtual Vec4 StateColor() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    /// Once per layout pass, after this element's rectangle is known.
    virtual void UiUpdate(RectTransform& rt);

protected:
    void EngineDisable() override;
    Graphic* Target() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
    bool tinted_ = false;
    Vec4 shown_{1, 1, 1, 1};
    float lastTint_ = 0;
};

}  // namespace eng
