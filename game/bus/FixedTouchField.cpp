#include "game/bus/FixedTouchField.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "packages/vehicle/ChaseCamera.h"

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
    // A finger (pointer ids from 0) is followed through the touches on any device, so a touch
    // screen on a desktop works too; the mouse (id -1) by its position.
    if (PointerId >= 0 || eng::Input::deviceType() == eng::DeviceType::Handheld) {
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

void TouchLook::LateUpdate() {
    FixedTouchField* f = field.Get();
    pkg::vehicle::ChaseCamera* cam = chaseCamera.Get();
    if (!f || !cam) return;
    if (f->Pressed) {
        // A finger's TouchDist is this frame's movement; the mouse's runs from where it last
        // turned, so its frame's movement is the change of the pointer it adds up to.
        float dx = f->TouchDist.x;
        if (f->PointerId < 0) {
            const eng::Vec2 pointer = f->PointerOld + f->TouchDist;
            dx = held_ ? pointer.x - lastPointer_.x : 0;
            lastPointer_ = pointer;
        }
        held_ = true;
        cam->orbitYaw = std::clamp(cam->orbitYaw + dx * degreesPerPixel, -170.0f, 170.0f);
        return;
    }
    held_ = false;
    cam->orbitYaw -= cam->orbitYaw * std::clamp(returnRate * eng::Time::deltaTime(), 0.0f, 1.0f);
}
