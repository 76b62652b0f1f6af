#pragma once
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class InputSystem;
class UiSystem;
class GameObject;
class Component;

/// Turns the mouse and touches into UI pointer events: down, up, click, enter, exit, drag and
/// scroll, sent to the topmost element hit (canvas sorting order first, then hierarchy order).
/// Keeps the current selection (set when a selectable is pressed). One per UI system; handlers
/// reach it through EventSystem::current.
class EventSystem {
public:
    explicit EventSystem(UiSystem& ui);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The event system of the running engine; null before any canvas exists.
    static EventSystem* current;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Changes the selection, telling the old and the new object (deselect / select handlers).
    void SetSelectedGameObject(GameObject* go);
    /// Pixels a pointer must move before a drag begins.
    float dragThreshold = 10;
    /// False ignores every pointer until it is set again.
    bool sendPointerEvents = true;

    /// The object under a screen point that would take a press, or null.
    GameObject* RaycastTop(Vec2 screen) const;
    /// Whether the pointer (mouse -1 or a finger id) is over a raycast target now.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    /// Reads this frame's pointers and sends the events. Called by the UI system each frame.
    void Process(const InputSystem& input);

    /// Sends `fn` to the first object from `start` upward with an enabled component of type H;
    /// returns that object or null.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn);
    /// The first object from `start` upward with an enabled component of type H.
    template <class H>
    static GameObject* FindHandler(GameObject* start);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool seen = false;
        std::vector<Ref<GameObject>> hovered;
    };
    void PointerDown(Pointer& p, Vec2 pos);
    void PointerMove(Pointer& p, Vec2 pos);
    void PointerUp(Pointer& p, Vec2 pos);
    void UpdateHover(Pointer& p, GameObject* over);

    UiSystem& ui_;
    Ref<GameObject> selected_;
    std::map<int, Pointer> pointers_;
    EventSystem* previous_ = nullptr;
};

}  // namespace eng

#include "engine/ui/EventSystem.inl"
