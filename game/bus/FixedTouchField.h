#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

/// A touch panel for looking around: while it is held, TouchDist is how far the finger (or, on
/// a desktop, the mouse) moved, in pixels; zero whenever it is not held. The pointer id it keeps
/// is the finger's id, looked up among the current touches each frame (the touch list reorders
/// as fingers come and go), so a finger that is gone reads as no movement, never as a fault.
class FixedTouchField : public eng::Behaviour,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler,
                        public eng::IDragHandler {
public:
    eng::Vec2 TouchDist{0, 0};
    eng::Vec2 PointerOld{0, 0};
    int PointerId = -1;
    bool Pressed = false;
    bool increasing = false;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void resetC();
    void reset();

    void Update() override;

private:
    eng::Routine IEReset();
    eng::RoutineHandle reset_;
};

namespace pkg::vehicle {
class ChaseCamera;
}

/// Looking around with the touch panel: while it is held, its finger's (or the mouse's) sideways
/// movement swings the chase camera round the bus; let go, the view eases back behind it.
class TouchLook : public eng::Behaviour {
public:
    eng::Ref<FixedTouchField> field;
    eng::Ref<pkg::vehicle::ChaseCamera> chaseCamera;
    /// Degrees per pixel of sideways movement.
    float degreesPerPixel = 0.25f;
    /// Share of the swing given back per second once the panel is let go.
    float returnRate = 3;

    void LateUpdate() override;

private:
    bool held_ = false;
    eng::Vec2 lastPointer_{0, 0};
};
