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

/// The autopilot's eye on the fuel gauge (a test driver, not part of the game). When the tank
/// runs low it points the route line at the fuel station that costs the smallest detour, so the
/// autopilot drives into the station's pull-in and stops there like at a stop; when the refuel
/// panel opens it pays, and points the line back at the route's own target. Should the tank run
/// dry anyway it pays on the empty-tank panel.
class RefuelPilot : public eng::Behaviour {
public:
    eng::Ref<PathRenderer> route;
    /// Percent at or below which it heads for a station.
    float lowFuel = 35;
    /// Called after each paid refill with the station's name ("on the road" for an empty tank)
    /// and the price.
    std::function<void(const std::string& station, int price)> onRefuelled;
    /// A fresh test profile has no cash: before paying, the pilot credits what the refill lacks
    /// (as the earlier levels' rewards would have) and reports the amount here.
    std::function<void(int amount)> onTopUp;

    void Update() override;

private:
    eng::Transform* ChooseStation(eng::Transform* target) const;
    void Pay(bool empty);

    eng::Ref<eng::Transform> station_;
    eng::Ref<eng::Transform> routeTarget_;
};

/// Puts a refuel pilot beside the scene's route line; null without a route line.
RefuelPilot* AttachRefuelPilot(eng::Scene& scene);

}  // namespace app
