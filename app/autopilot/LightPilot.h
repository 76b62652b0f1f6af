#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}
class MyTrafficLights;

namespace app {

class Autopilot;

/// The autopilot's eye on the traffic lights (a test driver, not part of the game): on a light's
/// approach showing red or yellow it has the bus stop short of the stop line, unless it is too
/// close to stop without braking hard, and drives on when the light turns green. Like a driver
/// who has watched the lights for a while, it knows how long a green lasts and stops for a green
/// that will turn before the bus is clear of the approach. It reports each wait.
class LightPilot : public eng::Behaviour {
public:
    eng::Ref<Autopilot> pilot;
    /// m/s² it is willing to brake with for a light that changes in front of it.
    float firmDecel = 3.5f;
    /// Metres of approach before the stop line it looks at.
    float lookAhead = 60;
    /// m/s² it pulls away with from a stand, for the time it needs to clear an approach.
    float pullAway = 1.2f;
    /// Called when the bus drives off after standing at a red or yellow light, with the seconds.
    std::function<void(float seconds)> onWaited;

    /// Metres from the bus's middle to where it must stand for the light ahead, or -1.
    float StopDistance();
    void FixedUpdate() override;

private:
    /// The light whose approach the bus is on, heading into its junction, and the metres from
    /// the bus's nose to its stop line.
    MyTrafficLights* LightAhead(float& toLine) const;

    /// Whether the bus would still be on the approach when `light`'s green runs out.
    bool GreenRunsOut(const MyTrafficLights& light, float toLine, float speed) const;

    eng::Ref<MyTrafficLights> goingThrough_;  // too close to stop when it changed: carry on
    float waited_ = 0;
};

/// Puts a light pilot beside the autopilot and hooks its stops into it.
LightPilot* AttachLightPilot(eng::Scene& scene, Autopilot& pilot);

}  // namespace app
