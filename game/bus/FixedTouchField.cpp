#include "game/bus/FixedTouchField.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace {

/// The current touch of finger `id`, or null when that finger is not on the screen.
const eng::Touch* FindFinger(int id) {
    const eng::InputSystem* input = eng::Input::System();
    if (!input) return nullptr;
    for (const eng::Touch& t : input->touches())
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace

void FixedTouchField::OnPointerDown(eng::PointerEventData& e) {
    TouchDist = eng::Vec2(0);
    Pressed = true;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(eng::PointerEventData&) {
    TouchDist = eng::Vec2(0);
    Pressed = false;
}

void FixedTouchField::OnDrag(eng::PointerEventData&) {
    eng::log::Info("dragging");
}

void FixedTouchField::resetC() {
    Pressed = false;
}

void FixedTouchField::reset() {
    StopRoutine(reset_);
    reset_ = StartRoutine(IEReset());
}

eng::Routine FixedTouchField::IEReset() {
    co_await eng::WaitForSeconds{0.1f};
    if (!Pressed) co_return;
    if (const eng::Touch* t = FindFinger(PointerId)) PointerOld = t->position;
}

void FixedTouchField::Update() {
    if (!Pressed) {
        TouchDist = eng::Vec2(0);
        return;
    }
    if (eng::Input::deviceType() == eng::DeviceType::Handheld) {
        const eng::Touch* t = FindFinger(PointerId);
        TouchDist = t ? t->deltaPosition : eng::Vec2(0);
        return;
    }
    const eng::Vec2 mouse = eng::Input::mousePosition();
    TouchDist = mouse - PointerOld;
    if (TouchDist.x > 0 && !increasing) {
        increasing = true;
        PointerOld = mouse;
    } else if (TouchDist.x < 0 && increasing) {
        increasing = false;
        PointerOld = mouse;
    }
}
