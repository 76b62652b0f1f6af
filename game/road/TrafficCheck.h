#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng
class LevelDataContainer;

/// On the player bus: keeps either the city's or the village's traffic running, and swaps them
/// each time the bus drives through a toll plaza's checker (the plazas stand on the highway
/// between the two).
class TrafficCheck : public eng::Behaviour {
public:
    static constexpr const char* CheckerTag = "TollPlazaChecker";

    LevelDataContainer* _levelSelection = nullptr;
    eng::Ref<eng::GameObject> _cityParent;
    eng::Ref<eng::GameObject> _villageParent;
    bool _inVillage = false;
    /// Whether free ride puts the bus in the village (free ride has no plazas and keeps both
    /// traffic sets running).
    bool freeRideStartsInVillage = false;

    void EnableRespectiveTraffic();
    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
};
