#include "game/road/TrafficCheck.h"

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelDataContainer.h"

void TrafficCheck::Awake() {
    if (!_levelSelection) _levelSelection = &eng::DataAssets::Get<LevelDataContainer>();
}

void TrafficCheck::Start() {
    if (_levelSelection->gameMode == GameMode::FreeRide) {
        // Free ride hides the plazas, so nothing could ever swap the sets back: both run, and
        // the flag only says where the bus starts.
        _inVillage = freeRideStartsInVillage;
        return;
    }
    _inVillage = _levelSelection->SelectedRecord().startingInVillage;
    EnableRespectiveTraffic();
}

void TrafficCheck::EnableRespectiveTraffic() {
    if (auto* city = _cityParent.Get()) city->SetActive(!_inVillage);
    if (auto* village = _villageParent.Get()) village->SetActive(_inVillage);
}

void TrafficCheck::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->CompareTag(CheckerTag)) return;
    eng::log::Info("GotComponent in triggerd");
    _inVillage = !_inVillage;
    eng::log::Info("{}", _inVillage);
    EnableRespectiveTraffic();
}
