#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/vehicle/PathPilot.h"

namespace pkg::vehicle {

class WaypointContainer;

/// Takes over the vehicle controller on its object and drives `path` for `laps` laps from the
/// first waypoint ahead, then brakes to a stop and holds. Meant to be added and removed at run
/// time; removing it hands the controls back to the player.
class SelfDrive : public eng::Behaviour {
public:
    eng::Ref<WaypointContainer> path;
    int laps = 1;
    float targetSpeedKmh = 45;
    float cornerSpeedKmh = 18;
    /// Called once when the last lap is done.
    std::function<void(SelfDrive&)> onFinished;

    bool finished() const { return finished_; }
    /// Seconds of game time from taking over to finishing the laps.
    float lapTime() const { return lapTime_; }
    int waypointsPassed() const { return pilot_.passed; }

    void FixedUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PathPilot pilot_;
    bool started_ = false;
    bool finished_ = false;
    float startTime_ = 0;
    float lapTime_ = 0;
};

}  // namespace pkg::vehicle
