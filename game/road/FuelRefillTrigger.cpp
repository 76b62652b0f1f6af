/*
 * Turns a station's trigger callbacks into the two static fuel events and one flag, for the
 * player's bus only. All stations share that flag, so the latest callback decides its value.
 */
#include "game/road/FuelRefillTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/road/FuelManager.h"

namespace {

bool IsPlayer(eng::Collider& other) {
    return other.gameObject() && other.gameObject()->CompareTag(tags::Player);
}

}  // namespace

void FuelRefillTrigger::Start() {
    // The flag is static and outlives the scene, so a value left by an earlier one is cleared
    // here.
    InFuelRefilTrigger = false;
}

void FuelRefillTrigger::OnTriggerStay(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    FuelManager::OnFuelStation.Raise();
    InFuelRefilTrigger = true;
}

void FuelRefillTrigger::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    FuelManager::LeavingFuelStation.Raise();
    InFuelRefilTrigger = false;
}
