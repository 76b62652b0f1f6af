/*
 * Connects the advert reward events to the fuel tank and the bus's health. The listeners hold Refs
 * and look the object up when the event fires, so a reward that arrives after its target is gone
 * does nothing.
 */
#include "game/scenes/RoadRewards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/ads/RewardAdsEvent.h"
#include "game/road/FuelManager.h"
#include "game/road/HealthManager.h"

void WireRoadRewards(eng::Scene& scene, FuelManager* fuel, eng::GameObject* bus) {
    auto* rewards = scene.FindObjectOfType<RewardAdsEvent>(true);
    if (!rewards) return;
    if (fuel) {
        eng::Ref<FuelManager> tank(fuel);
        auto refill = [tank] {
            if (FuelManager* f = tank.Get()) f->RefillAfterWatchingAd();
        };
        // Both fuel events share one listener, so each gives the same refill.
        rewards->FuelStationAd.AddPersistentListener(refill);
        rewards->FuelFinishedAd.AddPersistentListener(refill);
    }
    // A null bus and a bus without health both end up here as null, leaving this reward
    // unconnected.
    if (auto* health = bus ? bus->GetComponent<HealthManager>() : nullptr) {
        eng::Ref<HealthManager> ref(health);
        rewards->HealthZeroAd.AddPersistentListener([ref] {
            if (HealthManager* h = ref.Get()) {
                h->RestoreHealthAfterWatchingAd();
                h->CloseCranePanel();
            }
        });
    }
}
