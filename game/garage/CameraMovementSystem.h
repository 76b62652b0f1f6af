#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class CanvasGroup;
class Transform;
}  // namespace eng

/// A full-screen touch area of the garage: tells whether the screen is held, and makes the
/// garage's UI ignore touches meanwhile.
class CheckIFPressing : public eng::Behaviour,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler {
public:
    bool IsPressed = false;
    eng::Ref<eng::CanvasGroup> CanvasGroup;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
};

/// The garage's orbit camera: turns slowly by itself, turns under the first finger while the
/// screen is held (on a desktop the mouse counts as that finger), moves closer while held and
/// fades the garage's UI out meanwhile.
class CameraMovementSystem : public eng::Behaviour {
public:
    eng::Ref<CheckIFPressing> _checkIFPressing;
    eng::Ref<eng::Transform> _camParentRotater;
    eng::Ref<eng::Transform> _garageCam;
    eng::Ref<eng::Transform> _defaultTransform;
    float _camRotationSpeed = 10;
    float swipeRotationSpeed = 10;
    eng::Vec3 _closeZPos{0, 2.0f, -10};
    eng::Vec3 _farZPos{0, 3.2f, -17};
    float _camInverseSpeed = 1;
    eng::Vec3 refVector{0};
    float yRot = 0;
    eng::Ref<eng::CanvasGroup> _canvasGroup;
    float _fadeSpeed = 10;

    /// Pivot home again; the camera looks at the pivot.
    void BTNCamRotationSettings();
    /// Whether a finger (or the mouse button) is down this frame.
    static bool ScreenHeld();
    /// How far the first finger (or the mouse) moved sideways this frame, in pixels.
    static float FirstTouchDeltaX();

    void Start() override;
    void Update() override;

private:
    void MoveCamera(eng::Vec3 target, float dt);
    void Fade(float target, float dt);
};

/// A turntable camera: circles about its own vertical axis and keeps looking at the bus.
class CameraRotation : public eng::Behaviour {
public:
    float _speed = 10;
    eng::Ref<eng::Transform> _lookAtBus;
    eng::Ref<eng::Transform> _cameraTransform;
    void Update() override;
};
