#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
class Transform;
}  // namespace eng
class PathRenderer;

namespace app {

/// The autopilot's eye on the fuel gauge (a test driver, not part of the game). Once the tank is
/// below `passingFuel` it calls at a station whose pull-in lies along the route line ahead, in
/// the line's direction (no detour); below `lowFuel` (off by default: a detour across the city
/// costs a level its time stars, measured) it heads for the station nearest the way to the
/// target, wherever it is. It points the route line at the station's pull-in, so the
/// autopilot drives in and stops there like at a stop; when the refuel panel opens it pays, and
/// points the line back at the route's own target. Should the tank run dry anyway it pays on
/// the empty-tank panel.
class RefuelPilot : public eng::Behaviour {
public:
    eng::Ref<PathRenderer> route;
    /// Percent at or below which it calls at a station the line passes.
    float passingFuel = 60;
    /// Percent at or below which it heads for a station even off the way; 0 never.
    float lowFuel = 0;
    /// How near the line (metres) a pull-in counts as passed.
    float passingDistance = 15;
    /// How far along the line ahead (metres) it looks for a station: one further off may be out
    /// of reach of what is left in the tank.
    float lookAhead = 400;
    /// Called after each paid refill with the station's name (empty for a refill on the
    /// empty-tank panel) and the price.
    std::function<void(const std::string& station, int price)> onRefuelled;
    /// A fresh test profile has no cash: before paying, the pilot credits what the refill lacks
    /// (as the earlier levels' rewards would have) and reports the amount here.
    std::function<void(int amount)> onTopUp;

    void Update() override;

private:
    eng::Transform* ChooseStation(eng::Transform* target) const;
    /// The pull-in of a station the line runs past ahead, or null.
    eng::Transform* StationOnTheWay() const;
    void Pay(bool empty);

    eng::Ref<eng::Transform> station_;
    eng::Ref<eng::Transform> routeTarget_;
};

/// Puts a refuel pilot beside the scene's route line; null without a route line.
RefuelPilot* AttachRefuelPilot(eng::Scene& scene);

}  // namespace app
