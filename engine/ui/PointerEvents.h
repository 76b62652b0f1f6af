#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace eng {

class GameObject;

/// What a handler learns about a pointer (a finger, or the mouse as id -1). Positions in
/// screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = -1;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    MouseButton button = MouseButton::Left;
    bool dragging = false;
    bool eligibleForClick = false;
    /// What the pointer was pressed on (the object that took the press), what it is over now,
    /// and what takes its drags.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerDrag;
    /// The object first hit when the press began (before looking up the hierarchy).
    Ref<GameObject> rawPointerPress;
};

// Interfaces a component implements to get pointer events. The event system sends each event
// to the first object, walking up from the one hit, that has an enabled component with the
// interface, and calls every such component there.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Down and up on the same object, with no drag begun by another object in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Drags start once the pointer moved dragThreshold pixels, unless the handler wants every move.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual bool UsesDragThreshold() const { return true; }
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// Mouse wheel over the object; `e.delta` holds the scroll amount.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace eng
