/*
 * Gathers queued platform events and turns them into state that holds for a whole frame. The Queue
 * methods only store; FrameStart runs the feeders, then drains the queues into held, pressed and
 * released flags, pointer movement, touches and text. Events queued after that wait for the next
 * FrameStart.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

void InputSystem::QueueKey(KeyCode key, bool down) {
    keyQueue_.push_back({key, down});
}

void InputSystem::QueueMouseMove(Vec2 position) {
    mouseQueued_ = position;
    mouseMoved_ = true;
}

void InputSystem::QueueMouseButton(MouseButton button, bool down) {
    buttonQueue_.push_back({button, down});
}

void InputSystem::QueueScroll(Vec2 delta) {
    scrollQueued_ += delta;
}

void InputSystem::QueueTouch(int fingerId, Vec2 position, bool down, bool up) {
    touchQueue_.push_back({fingerId, position, down, up});
}

void InputSystem::QueueText(std::string utf8) {
    textQueue_ += utf8;
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

void InputSystem::FrameStart() {
    for (auto& feed : feeders_) feed(*this);
    pressed_.fill(false);
    released_.fill(false);
    for (const KeyEvent& e : keyQueue_) {
        const size_t i = Index(e.key);
        // An edge counts only when the held state changes, so repeated downs give one press. A
        // down and an up in the same frame set both pressed and released and leave the key not
        // held.
        if (e.down && !held_[i]) pressed_[i] = true;
        if (!e.down && held_[i]) released_[i] = true;
        held_[i] = e.down;
    }
    keyQueue_.clear();

    mousePressed_.fill(false);
    mouseReleased_.fill(false);
    for (auto [button, down] : buttonQueue_) {
        const auto i = static_cast<size_t>(button);
        if (down && !mouseHeld_[i]) mousePressed_[i] = true;
        if (!down && mouseHeld_[i]) mouseReleased_[i] = true;
        mouseHeld_[i] = down;
    }
    buttonQueue_.clear();
    // The delta needs the old position, so it is taken before mouse_ is overwritten.
    mouseDelta_ = mouseMoved_ ? mouseQueued_ - mouse_ : Vec2(0);
    if (mouseMoved_) mouse_ = mouseQueued_;
    mouseMoved_ = false;
    scroll_ = scrollQueued_;
    scrollQueued_ = Vec2(0);

    // Fingers that ended last frame are gone; the rest are stationary until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    for (const TouchEvent& e : touchQueue_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        if (it == touches_.end()) {
            // A move for an unknown finger has no touch to update and is ignored.
            if (!e.down && !e.up) continue;
            touches_.push_back({e.id, e.position, Vec2(0), TouchPhase::Began});
            it = touches_.end() - 1;
            if (e.up) it->phase = TouchPhase::Ended;
            continue;
        }
        // Deltas add up across events: going from 10 to 14 to 20 in one frame reports 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // A touch that began this frame stays Began even if it also moved, so readers do not miss
        // its start.
        if (e.up)
            it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
    touchQueue_.clear();
    // The swap hands back last frame's text, which must be cleared before new text is appended.
    text_.swap(textQueue_);
    textQueue_.clear();
}

InputSystem* Input::System() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

}  // namespace eng
