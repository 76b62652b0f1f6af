#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace eng {
class Material;
}

/// Scrolls a water surface's ripple texture while some camera sees it; out of view it stops,
/// and it starts again from offset zero the next time the surface comes into view.
class WaterWaves : public eng::Behaviour {
public:
    /// Texture units added to the offset each frame (per frame, not per second).
    float xOffsetSpeed = 0.0015f;
    float yOffsetSpeed = 0.0025f;
    /// The surface's own material (the renderer's on this object when unset).
    std::shared_ptr<eng::Material> material;
    bool isVisible = false;

    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    eng::Routine IEAddOffset();
    eng::RoutineHandle routine_;
};
