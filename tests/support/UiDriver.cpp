/*
 * Turns names of UI objects into screen points and plays touches and keys there through the
 * harness's input queue. Rect does the lookup for most methods: it finds the object, forces a
 * layout and gives null when there is no laid-out rectangle, at which tapping, sliding and typing
 * give up. Gestures step the harness between press and release, so the two fall in different
 * frames.
 */
#include "tests/support/UiDriver.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace test {

eng::GameObject* UiDriver::Find(std::string_view name) const {
    // Objects that survive scene loads (the advert overlay) live in the persistent scene.
    if (eng::GameObject* go = h_.scene().Find(name)) return go;
    return h_.engine().scenes().persistentScene().Find(name);
}

eng::RectTransform* UiDriver::Rect(std::string_view name) const {
    eng::Canvas::ForceUpdateCanvases();
    eng::RectTransform* rt = eng::RectTransform::Of(Find(name));
    return rt && rt->laidOut() ? rt : nullptr;
}

eng::Vec2 UiDriver::CenterOf(std::string_view name) const {
    eng::RectTransform* rt = Rect(name);
    // A missing rectangle gives Vec2(-1) rather than an error, so callers must check for it before
    // using the point.
    return rt ? rt->localToScreen().Apply(rt->rect().center()) : eng::Vec2(-1);
}

void UiDriver::TapAt(eng::Vec2 p) {
    // A fresh id for each gesture keeps it apart from earlier touches.
    const int id = finger_++;
    h_.input().QueueTouch(id, p, true, false);
    h_.Step();
    h_.input().QueueTouch(id, p, false, true);
    h_.Step();
}

bool UiDriver::Tap(std::string_view name) {
    eng::RectTransform* rt = Rect(name);
    if (!rt) return false;
    const eng::Vec2 p = rt->localToScreen().Apply(rt->rect().center());
    bool landed = false;
    if (eng::EventSystem* es = eng::EventSystem::current) {
        // Hit-tested before the tap, because the tap itself may change what is on screen. The walk
        // goes up through the parents, so a hit on a child such as a button's label counts for the
        // button.
        eng::GameObject* hit = es->RaycastTop(p);
        for (eng::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t == rt->transform()) landed = true;
    }
    // The touch is sent even when something covers the target, so a false result can still have
    // changed the UI.
    TapAt(p);
    return landed;
}

void UiDriver::Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    const int id = finger_++;
    h_.input().QueueTouch(id, from, true, false);
    h_.Step();
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps the finger has gone 20% of the way after the first and is at `to` after the
        // last. With 0 steps there are no moves and only the release is at `to`.
        h_.input().QueueTouch(id, from + (to - from) * (static_cast<float>(i) / steps), false,
                              false);
        h_.Step();
    }
    h_.input().QueueTouch(id, to, false, true);
    h_.Step();
}

bool UiDriver::DragSlider(std::string_view name, float fraction) {
    eng::RectTransform* rt = Rect(name);
    auto* slider = rt ? rt->gameObject()->GetComponent<eng::Slider>() : nullptr;
    if (!slider) return false;
    // The track is the fill's parent when the slider has one, as the slider itself measures.
    eng::RectTransform* track = rt;
    if (eng::RectTransform* fill = slider->fillRect.Get())
        if (auto* area = eng::RectTransform::Of(fill->transform()->parent()->gameObject()))
            track = area;
    const eng::UiRect r = track->rect();
    // The drag starts where the current value sits on the track: with r.x = -100 and r.w = 200, a
    // value of 0.25 starts at -50 and a fraction of 0.75 ends at 50.
    const eng::Vec2 from =
        track->localToScreen().Apply({r.x + r.w * slider->normalizedValue(), r.center().y});
    const eng::Vec2 to = track->localToScreen().Apply({r.x + r.w * fraction, r.center().y});
    Drag(from, to);
    return true;
}

bool UiDriver::Type(std::string_view name, std::string_view text, bool submit) {
    eng::RectTransform* rt = Rect(name);
    auto* field = rt ? rt->gameObject()->GetComponent<eng::InputField>() : nullptr;
    if (!field || !Tap(name)) return false;
    // Select everything so the typing replaces it: caret to the end, then Shift+Home.
    auto press = [&](eng::KeyCode key, bool shift) {
        // Shift goes down before the key and up after it, so the key counts as shifted throughout.
        if (shift) h_.input().QueueKey(eng::KeyCode::LeftShift, true);
        h_.input().QueueKey(key, true);
        h_.Step();
        h_.input().QueueKey(key, false);
        if (shift) h_.input().QueueKey(eng::KeyCode::LeftShift, false);
    };
    press(eng::KeyCode::End, false);
    press(eng::KeyCode::Home, true);
    h_.input().QueueText(std::string(text));
    h_.Step();
    if (submit) {
        h_.input().QueueKey(eng::KeyCode::Return, true);
        h_.Step();
        h_.input().QueueKey(eng::KeyCode::Return, false);
        h_.Step();
    }
    return true;
}

std::string UiDriver::ReadText(std::string_view name) const {
    eng::GameObject* go = Find(name);
    if (!go) return {};
    // A Text on the object or below it wins; an input field's own text is read only when there is
    // none.
    if (auto* t = go->GetComponentInChildren<eng::Text>()) return t->text;
    if (auto* f = go->GetComponent<eng::InputField>()) return f->text();
    return {};
}

}  // namespace test
