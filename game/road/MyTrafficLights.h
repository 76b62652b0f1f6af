#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

enum class TrafficLight { Red = 0, Yellow = 1, Green = 2 };

/// One traffic light on a junction's approach: it cycles green, yellow, red, yellow on game
/// time, each light on its own clock, and fines the player bus that drives out of the approach
/// into the junction while it shows red or yellow.
class MyTrafficLights : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> greenLight, yellowLight, redLight;
    TrafficLight _trafficLight = TrafficLight::Green;
    float _redGreenDelay = 6;
    float _yellowDelay = 2;
    int32_t _trafficFine = 2;
    bool previouslyRed = false, previouslyGreen = false;
    /// The short notice that tells the player a fine was taken (shared by every light).
    eng::Ref<eng::GameObject> fineNotice;

    /// Game time when the light last changed (or started).
    float changedAt() const { return changedAt_; }

    void TrafficLightGOs(bool green, bool yellow, bool red);
    void PreviousLightsSettings(bool pG, bool pR);

    void OnTriggerExit(eng::Collider& other) override;

protected:
    void Start() override;

private:
    eng::Routine Cycle();
    eng::Routine ShowNotice();
    /// Whether the bus leaving the approach is moving on into the junction (the light's
    /// forward), not backing out of it or crossing it from the far side.
    bool IntoJunction(const eng::Collider& bus) const;
    eng::RoutineHandle notice_;
    float changedAt_ = 0;
};
