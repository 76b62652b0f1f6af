#include "game/road/WaterPositionReset.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/road/HealthManager.h"
#include "game/road/ResetPosition.h"

void WaterPositionReset::OnTriggerEnter(eng::Collider& other) {
    // The bus's wheels and body report through its rigid body's object, which carries the health.
    eng::GameObject* go = other.gameObject();
    if (go && !go->GetComponent<HealthManager>() && other.attachedRigidbody())
        go = other.attachedRigidbody()->gameObject();
    if (!go || !go->GetComponent<HealthManager>()) return;
    if (auto* crane = go->GetComponent<ResetPosition>()) crane->RestorePosition();
    if (onBusPutBack) onBusPutBack();
}
