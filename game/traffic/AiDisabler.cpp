/*
 * Switches the traffic and pedestrian parent objects off when the bus enters the trigger and on
 * again when it leaves. Both handlers filter with IsBus, then call Show, which sets both parents
 * alike.
 */
#include "game/traffic/AiDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/traffic/TrafficNames.h"
#include "packages/vehicle/VehicleController.h"

bool AiDisabler::IsBus(const eng::Collider& other) {
    const eng::GameObject* go = other.gameObject();
    return go->CompareTag("Player") && go->GetComponent<pkg::vehicle::VehicleController>();
}

void AiDisabler::Show(bool show) {
    // The parents are searched for by tag while either is still unset; one that is not found is
    // simply skipped.
    if (!_traffic || !_pedestrians) {
        eng::Scene* scene = gameObject()->scene();
        _traffic = eng::Ref<eng::GameObject>(scene->FindWithTag(traffic::TrafficParentTag));
        _pedestrians = eng::Ref<eng::GameObject>(scene->FindWithTag(traffic::PedParentTag));
    }
    if (_traffic) _traffic->SetActive(show);
    if (_pedestrians) _pedestrians->SetActive(show);
}

void AiDisabler::OnTriggerEnter(eng::Collider& other) {
    if (IsBus(other)) Show(false);
}

void AiDisabler::OnTriggerExit(eng::Collider& other) {
    if (IsBus(other)) Show(true);
}
