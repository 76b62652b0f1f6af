#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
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
