#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

/// The gameplay scene's reward events: the scene wires what the fuel, repair and toll rewards do.
/// The latest one to wake is `instance`.
class RewardAdsEvent : public eng::Behaviour {
public:
    static RewardAdsEvent* instance;
    eng::SceneEvent<> FuelStationAd, FuelFinishedAd, HealthZeroAd, TollPlazaAd;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
