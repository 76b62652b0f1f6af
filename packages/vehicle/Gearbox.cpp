/*
 * Models engine revolutions, automatic gear choice and drive torque. Update eases engineRpm_
 * toward what the wheels and throttle call for, then may change gear, which starts shiftTimer_;
 * WheelTorque reads that state and gives no drive until the timer runs out.
 */
#include "packages/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

void Gearbox::Update(float wheelRpm, float throttle, bool reverse, bool automatic, float dt) {
    if (ratios.empty()) ratios = {1.0f};
    // ratios is public and may have shrunk since the last step, so the index is checked again.
    gear_ = std::clamp(gear_, 0, static_cast<int>(ratios.size()) - 1);
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    const float ratio = (reverse ? reverseRatio : ratios[gear_]) * finalDrive;
    const float coupled = std::fabs(wheelRpm) * ratio;
    // Below idle the clutch slips: the engine runs up with the throttle instead of stalling.
    const float slipping = idleRpm + throttle * (peakTorqueRpm - idleRpm) * 0.6f;
    const float target = std::min(maxRpm, std::max(coupled, slipping));
    engineRpm_ += (target - engineRpm_) * std::min(1.0f, dt * 8.0f);
    if (!automatic || reverse || shifting()) return;
    // With the defaults, 130 wheel rpm in first is 2210 and shifts up; second then turns at 1300,
    // above shiftDownRpm, so it does not drop straight back.
    if (coupled > shiftUpRpm && gear_ + 1 < static_cast<int>(ratios.size())) {
        ShiftUp();
    } else if (gear_ > 0 && coupled < shiftDownRpm) {
        // Only drop when the lower gear would not over-rev straight away.
        const float lower = std::fabs(wheelRpm) * ratios[gear_ - 1] * finalDrive;
        if (lower < shiftUpRpm * 0.9f) ShiftDown();
    }
}

float Gearbox::WheelTorque(float throttle, bool reverse) const {
    if (shifting() || ratios.empty()) return 0;
    const float ratio =
        (reverse ? reverseRatio
                 : ratios[std::clamp(gear_, 0, static_cast<int>(ratios.size()) - 1)]) *
        finalDrive;
    return EngineTorque(engineRpm_) * ratio * std::clamp(throttle, 0.0f, 1.0f);
}

void Gearbox::ShiftUp() {
    if (gear_ + 1 >= static_cast<int>(ratios.size())) return;
    ++gear_;
    shiftTimer_ = shiftTime;
}

void Gearbox::ShiftDown() {
    if (gear_ == 0) return;
    --gear_;
    shiftTimer_ = shiftTime;
}

// With the defaults, idle gives 75 % of 600, or 450 N·m, and 2000 rpm is halfway down the fall,
// giving 480.
float Gearbox::EngineTorque(float rpm) const {
    // Rises gently to the peak, then falls to 60 % at the rev limit.
    if (rpm <= peakTorqueRpm)
        return maxEngineTorque * (0.75f + 0.25f * std::max(0.0f, rpm - idleRpm) /
                                              std::max(1.0f, peakTorqueRpm - idleRpm));
    const float over = (rpm - peakTorqueRpm) / std::max(1.0f, maxRpm - peakTorqueRpm);
    return maxEngineTorque * (1.0f - 0.4f * std::min(1.0f, over));
}

}  // namespace pkg::vehicle
