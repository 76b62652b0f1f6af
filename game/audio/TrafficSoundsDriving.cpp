/*
 * Finds the shared horn data on waking, then honks when a collider belonging to the bus leaves the
 * trigger.
 */
#include "game/audio/TrafficSoundsDriving.h"

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/road/HealthManager.h"

void TrafficSoundsDriving::Awake() {
    // Values set beforehand are kept; Sounds comes first because the next line reads from it.
    if (!Sounds) Sounds = &eng::DataAssets::Get<SoundsData>();
    if (!_traffisSoundData) _traffisSoundData = &Sounds->_trafficSoundData;
}

void TrafficSoundsDriving::OnTriggerExit(eng::Collider& other) {
    eng::GameObject* go = other.gameObject();
    // The health logic may sit on the rigidbody's object instead of the collider's own.
    const bool bus =
        go && (go->GetComponent<HealthManager>() ||
               (other.attachedRigidbody() &&
                other.attachedRigidbody()->gameObject()->GetComponent<HealthManager>()));
    if (bus && _trafficCar && _traffisSoundData) _traffisSoundData->PlayHornSound(vehicleType);
}
