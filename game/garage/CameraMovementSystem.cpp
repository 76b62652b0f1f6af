/*
 * Turns the garage camera round a pivot and moves it nearer or farther, depending on whether the
 * view is held. The touch area records the press; each frame the orbit script reads it, turns the
 * pivot, eases the camera towards its near or far offset and fades the controls. The camera must
 * be a child of the pivot, as its offsets are local and the pivot's turning carries it round. A
 * second, simpler script turns its own object and aims a camera at a bus.
 */
#include "game/garage/CameraMovementSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

void CheckIFPressing::OnPointerDown(eng::PointerEventData& /*e*/) {
    IsPressed = true;
    if (eng::CanvasGroup* g = CanvasGroup.Get()) g->interactable = false;
}

void CheckIFPressing::OnPointerUp(eng::PointerEventData& /*e*/) {
    IsPressed = false;
    if (eng::CanvasGroup* g = CanvasGroup.Get()) g->interactable = true;
}

bool CameraMovementSystem::ScreenHeld() {
    return eng::Input::touchCount() > 0 || eng::Input::GetMouseButton(eng::MouseButton::Left);
}

float CameraMovementSystem::FirstTouchDeltaX() {
    // A finger takes precedence over the mouse, and one that did not move this frame gives 0.
    if (eng::Input::touchCount() > 0) {
        const eng::Touch first = eng::Input::GetTouch(0);
        return first.phase == eng::TouchPhase::Moved ? first.deltaPosition.x : 0.0f;
    }
    eng::InputSystem* input = eng::Input::System();
    return input ? input->mouseDelta().x : 0.0f;
}

void CameraMovementSystem::Start() {
    BTNCamRotationSettings();
}

void CameraMovementSystem::BTNCamRotationSettings() {
    eng::Transform* pivot = _camParentRotater.Get();
    if (!pivot) return;
    if (eng::Transform* home = _defaultTransform.Get()) {
        pivot->SetPosition(home->position());
        pivot->SetRotation(home->rotation());
    }
    if (eng::Transform* cam = _garageCam.Get()) {
        cam->SetLocalRotation(eng::Quat(1, 0, 0, 0));
        cam->LookAt(pivot->position());
    }
    yRot = eng::math::EulerAngles(pivot->rotation()).y;
}

void CameraMovementSystem::MoveCamera(eng::Vec3 target, float dt) {
    eng::Transform* cam = _garageCam.Get();
    if (!cam) return;
    eng::Vec3 p = cam->localPosition();
    // One velocity shared by both directions, as the smoothing carries on where it was.
    p.x = eng::math::SmoothDamp(p.x, target.x, refVector.x, _camInverseSpeed, dt);
    p.y = eng::math::SmoothDamp(p.y, target.y, refVector.y, _camInverseSpeed, dt);
    p.z = eng::math::SmoothDamp(p.z, target.z, refVector.z, _camInverseSpeed, dt);
    cam->SetLocalPosition(p);
    // Aimed again after each move, since the offsets differ in height (2 near, 3.2 far by default)
    // and the angle to the pivot changes on the way.
    if (eng::Transform* pivot = _camParentRotater.Get()) cam->LookAt(pivot->position());
}

// Closes a share of the remaining gap: speed 10 and a frame of 0.02 give 0.2, so alpha goes from 1
// to 0.8, then 0.64. The clamp stops a long frame from overshooting the target.
void CameraMovementSystem::Fade(float target, float dt) {
    if (eng::CanvasGroup* g = _canvasGroup.Get())
        g->alpha = g->alpha + (target - g->alpha) * eng::math::Clamp01(_fadeSpeed * dt);
}

void CameraMovementSystem::Update() {
    eng::Transform* pivot = _camParentRotater.Get();
    if (!pivot) return;
    const float dt = eng::Time::deltaTime();
    // The flag says the press began on the touch area; the live input check ends the hold even if
    // no release event reached it.
    const bool held = _checkIFPressing.Get() && _checkIFPressing.Get()->IsPressed && ScreenHeld();
    if (held) {
        MoveCamera(_closeZPos, dt);
        Fade(0, dt);
        const float dx = FirstTouchDeltaX();
        if (dx != 0)
            pivot->Rotate(eng::Vec3(0, dx * swipeRotationSpeed * dt, 0), eng::Space::World);
    } else {
        pivot->Rotate(eng::Vec3(0, -_camRotationSpeed * dt, 0), eng::Space::World);
        yRot = eng::math::EulerAngles(pivot->rotation()).y;
        Fade(1, dt);
        MoveCamera(_farZPos, dt);
    }
}

void CameraRotation::Update() {
    transform()->Rotate(eng::Vec3(0, _speed * eng::Time::deltaTime(), 0), eng::Space::World);
    if (eng::Transform* cam = _cameraTransform.Get())
        if (eng::Transform* bus = _lookAtBus.Get()) cam->LookAt(bus->position());
}
