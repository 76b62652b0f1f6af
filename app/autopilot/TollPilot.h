#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
class Transform;
}  // namespace eng
class LevelLogics;

namespace app {

class Autopilot;

/// The autopilot's eye on the toll plazas (a test driver, not part of the game): when the bus
/// heads into a plaza whose barriers are down it has the autopilot stand in the waiting area,
/// buys the ticket on the toll panel when it opens, and lets the bus drive on once the barriers
/// are fully up.
class TollPilot : public eng::Behaviour {
public:
    eng::Ref<Autopilot> pilot;
    /// How far before the barrier line (metres) it starts to care about a plaza.
    float lookAhead = 80;
    /// Called after each ticket with the plaza's name and the price.
    std::function<void(const std::string& plaza, int price)> onTicket;
    /// Short of cash for the ticket it watches the panel's rewarded advert, as a player would;
    /// called with the plaza's name once the advert has opened the barriers.
    std::function<void(const std::string& plaza)> onWatchedAdvert;
    /// Without adverts (a run with them off) a fresh test profile may lack the cash for the
    /// ticket: it credits what is missing (as the earlier levels' rewards would have) and
    /// reports the amount here.
    std::function<void(int amount)> onTopUp;

    /// Metres from the bus's middle to where it must stand before a closed barrier, or -1.
    float StopDistance();
    void Update() override;

private:
    LevelLogics* Logic();
    /// Presses the panel's advert button, again a while later should no advert have paid.
    void WatchAdvert(LevelLogics& logic);

    /// When the advert button was last pressed (unscaled seconds), or below zero.
    float advertAskedAt_ = -1;
    bool watching_ = false;
    eng::Ref<LevelLogics> logic_;
    bool looked_ = false;
};

/// Puts a toll pilot beside the autopilot and hooks its stops into it.
TollPilot* AttachTollPilot(eng::Scene& scene, Autopilot& pilot);

}  // namespace app
