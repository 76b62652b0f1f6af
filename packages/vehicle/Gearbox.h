#pragma once
#include <vector>

namespace pkg::vehicle {

/// Engine and gearbox of a vehicle: turns the driven wheels' speed and the throttle into engine
/// revolutions and a drive torque. Plain state, advanced by the vehicle controller each step.
class Gearbox {
public:
    std::vector<float> ratios{3.4f, 2.0f, 1.35f, 1.0f};  // forward gears, first to top
    float reverseRatio = 3.4f;
    float finalDrive = 5.0f;
    float idleRpm = 700;
    float maxRpm = 2600;
    float peakTorqueRpm = 1400;
    float maxEngineTorque = 600;  // N·m at the crank, at peak revolutions
    float shiftUpRpm = 2200;
    float shiftDownRpm = 1100;
    float shiftTime = 0.35f;  // seconds without drive while a gear changes

    /// Advances one step. `wheelRpm` is the driven wheels' mean speed (sign ignored).
    void Update(float wheelRpm, float throttle, bool reverse, bool automatic, float dt);
    /// Torque at the driven wheels in total, N·m, for this step's throttle (0 while shifting).
    float WheelTorque(float throttle, bool reverse) const;

    void ShiftUp();
    void ShiftDown();
    int gear() const { return gear_; }  // 0 = first
    float engineRpm() const { return engineRpm_; }
    bool shifting() const { return shiftTimer_ > 0; }

private:
    float EngineTorque(float rpm) const;
    int gear_ = 0;
    float engineRpm_ = 700;
    float shiftTimer_ = 0;
};

}  // namespace pkg::vehicle
