#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/SoundsData.h"

/// On a traffic car's trigger: when the bus (the object carrying its health logic) leaves it, the
/// car honks, if it is a car and not a bus.
class TrafficSoundsDriving : public eng::Behaviour {
public:
    SoundsData* Sounds = nullptr;
    TrafficSoundData* _traffisSoundData = nullptr;
    /// The traffic car above this trigger; its type decides whether it honks.
    eng::Ref<eng::GameObject> _trafficCar;
    TraffiVehicleType vehicleType = TraffiVehicleType::Car;

    void Awake() override;
    void OnTriggerExit(eng::Collider& other) override;
};
