#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}  // namespace eng

/// On the player bus: remembers the last pose where both ends stood on road with a clear way
/// ahead, and the recovery crane puts the bus back there, squared to the road grid, at rest.
class ResetPosition : public eng::Behaviour {
public:
    eng::Vec3 frontRayOffset{0, 1, 4};
    eng::Vec3 backRayOffset{0, 1, -4};
    float fwdRayLength = 50;
    float rayLength = 3;
    unsigned roads = 0;
    unsigned env = 0;
    eng::Vec3 restorePosition{0};
    /// Euler angles in degrees, each 0..360.
    eng::Vec3 restoreRotation{0};
    float delay = 0.8f;
    eng::Ref<eng::Button> button;
    /// True while the bus stands in a fuel station, where the crane does nothing.
    std::function<bool()> inFuelStation;
    /// True while the tank is empty: the crane moves the bus but keeps it held for its panel.
    std::function<bool()> tankEmpty;

    /// The crane.
    void RestorePosition();
    void BTNEventForRestoringPos();
    /// Samples the pose once (the timed sequence does this every `delay` seconds).
    void SamplePose();
    /// A heading squared to the road grid: the nearest multiple of 90, halves to even.
    static float SquaredHeading(float yawDegrees);

    void Start() override;

private:
    eng::Routine IESample();
    bool KeepsHeld() const;
};
