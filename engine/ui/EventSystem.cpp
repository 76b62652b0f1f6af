/*
 * Turns the mouse and touch state of each frame into handler calls on UI objects. Process() keeps
 * one Pointer record per mouse or finger and drives it through PointerDown(), PointerMove() and
 * PointerUp(). A press picks its press and drag targets once, and later moves and the release go
 * to them even when the pointer has left them. UpdateHover() compares the old and new chains of
 * objects under the pointer to send enter and exit. The selection is shared by all pointers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace eng {

EventSystem* EventSystem::current = nullptr;

namespace {

/// Sends to the handlers on `go` itself (no walk up), if it is still active.
template <class H, class Fn>
void ExecuteOn(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return;
    // Handlers are gathered before any is called, because a handler may add or remove components
    // and upset a loop over components().
    std::vector<H*> handlers;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) fn(*h);
}

GameObject* ParentOf(GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui) : ui_(ui), previous_(current) {
    current = this;
}

EventSystem::~EventSystem() {
    // Only the current system puts its predecessor back, so systems must be destroyed in the
    // reverse order of their creation.
    if (current == this) current = previous_;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // Stored before the handlers run, so OnDeselect and OnSelect already see the new selection,
    // and selecting the same object again from inside them returns at once.
    selected_ = go;
    ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteOn<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    Graphic* g = ui_.RaycastGraphic(screen);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.seen &&
           RaycastTop(it->second.data.position) != nullptr;
}

void EventSystem::Process(const InputSystem& input) {
    // Cleared before the early return, so IsPointerOverGameObject() answers false while pointer
    // events are off. A finger that was down keeps its record until a later call continues or
    // releases it.
    for (auto& [id, p] : pointers_) p.seen = false;
    if (!sendPointerEvents) return;

    Pointer& mouse = pointers_[-1];
    mouse.seen = true;
    mouse.data.pointerId = -1;
    const Vec2 mousePos = input.mousePosition();
    // Move, then down, then up: a drag gets its final position before the release, and a press and
    // release within one frame still make a click.
    if (mousePos != mouse.data.position) PointerMove(mouse, mousePos);
    if (input.GetMouseButtonDown(MouseButton::Left)) PointerDown(mouse, mousePos);
    if (input.GetMouseButtonUp(MouseButton::Left) && mouse.down) PointerUp(mouse, mousePos);
    // Runs even when the mouse rests, so elements that appear or vanish under it get their enter
    // and exit. While the button is held, the mouse's hover stays as it was at the press.
    if (!mouse.down) UpdateHover(mouse, RaycastTop(mousePos));
    if (const Vec2 scroll = input.mouseScrollDelta(); scroll != Vec2(0) && !mouse.hovered.empty()) {
        // A copy, so the scroll amount does not overwrite the mouse's own movement delta.
        PointerEventData e = mouse.data;
        e.delta = scroll;
        ExecuteHierarchy<IScrollHandler>(mouse.hovered.front().Get(),
                                         [&](IScrollHandler& h) { h.OnScroll(e); });
    }

    for (const Touch& t : input.touches()) {
        Pointer& p = pointers_[t.fingerId];
        p.seen = true;
        p.data.pointerId = t.fingerId;
        switch (t.phase) {
            case TouchPhase::Began:
                p.data.position = t.position;
                PointerDown(p, t.position);
                break;
            case TouchPhase::Moved:
                // The start of this touch was not handled, so it is pressed where it stood before
                // the move. At (110, 50) with a delta of (10, 0) the press is at (100, 50), and
                // the move then reaches the default drag threshold of 10.
                if (!p.down) PointerDown(p, t.position - t.deltaPosition);
                PointerMove(p, t.position);
                break;
            case TouchPhase::Stationary:
                if (!p.down) PointerDown(p, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A tap that began and ended within one frame still presses first.
                if (!p.down) PointerDown(p, t.position);
                if (t.position != p.data.position) PointerMove(p, t.position);
                PointerUp(p, t.position);
                // A lifted finger hovers over nothing. Its record stays for now, marked seen, and
                // is erased by the next call unless the id is in use again.
                UpdateHover(p, nullptr);
                break;
        }
    }
    // Fingers that vanished without an end are released where they were last seen.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Pointer& p = it->second;
        // The mouse record is never erased, since its stored position is what the next frame's
        // movement is measured from.
        if (it->first != -1 && !p.seen) {
            if (p.down) PointerUp(p, p.data.position);
            UpdateHover(p, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::PointerDown(Pointer& p, Vec2 pos) {
    PointerEventData& d = p.data;
    p.down = true;
    d.position = pos;
    d.pressPosition = pos;
    d.delta = Vec2(0);
    d.button = MouseButton::Left;
    d.dragging = false;
    d.eligibleForClick = true;
    GameObject* hit = RaycastTop(pos);
    UpdateHover(p, hit);

    // Pressing anything that is not the selected control (or nothing) clears the selection.
    if (FindHandler<Selectable>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An element that handles clicks but not presses still has to be remembered here, or its
    // release would never count as a click.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    d.rawPointerPress = hit;
    d.pointerPress = press;
    // Looked up apart from the press target: a button inside a scroll view can take the press
    // while the scroll view takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (!drag) return;
    bool immediate = false;
    ExecuteOn<IDragHandler>(
        drag, [&](IDragHandler& h) { immediate = immediate || !h.UsesDragThreshold(); });
    // One handler that does without the threshold is enough to start the drag at once.
    // pointerPress is left alone on this path, so the gesture can still end as a click.
    if (immediate) {
        d.dragging = true;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
}

void EventSystem::PointerMove(Pointer& p, Vec2 pos) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    if (!p.down) return;
    if (d.pointerId != -1) UpdateHover(p, RaycastTop(pos));
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press, not from the last position, so slow movement adds up: steps of 4
    // pixels in one direction start the drag at the third, 12 >= 10.
    if (!d.dragging && glm::length(pos - d.pressPosition) >= dragThreshold) {
        d.dragging = true;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag taken by another object (a scroll view under a button) cancels the press.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Cleared because OnPointerUp was just sent; PointerUp() would otherwise send it a
            // second time.
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    if (d.dragging) ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Pointer& p, Vec2 pos) {
    PointerEventData& d = p.data;
    d.position = pos;
    GameObject* press = d.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Cast after OnPointerUp, so changes made by those handlers count. The release is walked up to
    // its click handler before comparing: letting go over a button's label still finds the button.
    GameObject* over = RaycastTop(pos);
    if (press && d.eligibleForClick && FindHandler<IPointerClickHandler>(over) == press)
        ExecuteOn<IPointerClickHandler>(press,
                                        [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Reset only after the handlers have run, as they receive this same data and may read the
    // targets.
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.rawPointerPress = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    p.down = false;
}

void EventSystem::UpdateHover(Pointer& p, GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    // Holds the hit object and all its ancestors. Moving from child A to child B of one panel
    // sends exit to A and enter to B, and nothing to the panel.
    for (GameObject* go = over; go; go = ParentOf(go)) chain.push_back(go);
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* go) {
        return std::any_of(v.begin(), v.end(),
                           [go](const Ref<GameObject>& r) { return r.Get() == go; });
    };
    PointerEventData& d = p.data;
    for (const Ref<GameObject>& old : p.hovered)
        if (old && !contains(chain, old.Get()))
            ExecuteOn<IPointerExitHandler>(old.Get(),
                                           [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter = over;
    // Walks backwards so that parents are entered before their children; the exits above went from
    // child to parent.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(p.hovered, it->Get()))
            ExecuteOn<IPointerEnterHandler>(it->Get(),
                                            [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    p.hovered = std::move(chain);
}

}  // namespace eng
