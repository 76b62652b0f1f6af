#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/platform/Adverts.h"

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
/// the empty-tank panel. When the balance is short of the price it does what a player does: it
/// presses the panel's advert button and watches the rewarded advert to the end, asking again
/// a moment later while no advert is there to watch.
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
    /// Called once a watched rewarded advert has refilled the tank, with the station's name
    /// (empty on the empty-tank panel).
    std::function<void(const std::string& station)> onWatchedAdvert;
    /// A game run without adverts offers no advert for fuel: with too little cash the pilot then
    /// credits what the refill lacks (as earlier levels' rewards would have) and reports it here.
    std::function<void(int amount)> onTopUp;

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Transform* ChooseStation(eng::Transform* target) const;
    /// The pull-in of a station the line runs past ahead, or null.
    eng::Transform* StationOnTheWay() const;
    /// Deals with the open panel; true once it has closed on a full tank.
    bool Refuel(bool empty);
    void Pay(bool empty);
    void WatchAdvert(bool empty);
    void AdvertEnded(RewardedAdEnd end);
    std::string StationName(bool empty) const;
    void LeaveStation();

    /// A rewarded advert asked for by the pilot is open.
    bool advertOpen_ = false;
    /// The last advert ended with its reward: the reward has refilled the tank and closed the
    /// panel it was watched on.
    bool rewarded_ = false;
    /// That panel was the empty-tank one (else a station's).
    bool watchedOnEmpty_ = false;
    /// Unscaled time before which the advert button is not pressed again.
    double retryAt_ = 0;
    static constexpr double kAdvertRetrySeconds = 1;

    eng::Ref<eng::Transform> station_;
    eng::Ref<eng::Transform> routeTarget_;
};

/// Puts a refuel pilot beside the scene's route line; null without a route line.
RefuelPilot* AttachRefuelPilot(eng::Scene& scene);

}  // namespace app
