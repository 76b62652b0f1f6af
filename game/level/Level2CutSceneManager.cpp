/*
 * Plays one camera flight, over the city or the village, and watches the active cart until it
 * nears the end of its track. Awake fetches the level data that Start reads to pick the flight.
 * hidden_ records that the listed objects still have to be shown again, which lets a finished
 * flight and an early disable share ShowHidden.
 */
#include "game/level/Level2CutSceneManager.h"

#include <algorithm>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/CameraTrackCart.h"
#include "game/level/NewCutScenesSpawnner.h"

namespace {
void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void Level2CutSceneManager::Awake() {
    if (!_levelDataContainer) _levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void Level2CutSceneManager::OnDisable() {
    // Skipped (its manager hides with it) or ended: either way what it hid comes back.
    if (hidden_) ShowHidden();
}

void Level2CutSceneManager::ShowHidden() {
    hidden_ = false;
    for (auto& o : objectsToEnableDisable) Show(o.Get(), true);
}

void Level2CutSceneManager::Start() {
    eng::Transform* parent = transform()->parent();
    // Leaves before anything is hidden, so hidden_ stays false and OnDisable has nothing to give
    // back.
    if (_levelDataContainer->selectedLevel == 0) {
        if (parent) parent->gameObject()->SetActive(false);
        return;
    }
    for (auto& o : objectsToEnableDisable) Show(o.Get(), false);
    hidden_ = true;
    if (_levelDataContainer->SelectedRecord().startingInVillage) {
        _activeTrackCart = _villageTrackCart;
        _maxLength = _villageMaxLength;
        Show(_villageCutScene.Get(), true);
    } else {
        _activeTrackCart = _cityTrackCart;
        _maxLength = _cityMaxLength;
        Show(_cityCutScene.Get(), true);
    }
}

void Level2CutSceneManager::Update() {
    if (_pathCompeleted) return;
    const CameraTrackCart* cart = _activeTrackCart.Get();
    if (!cart) return;
    // A track shorter than its set length ends where the cart stops, or it never would.
    const float end = std::min(_maxLength, cart->length()) - 5;
    // With a set length of 100 on a track of 80, end is 75.
    if (cart->position() < end) return;
    // Set before the delay starts, or each following frame would queue another EndFlight.
    _pathCompeleted = true;
    Invoke([this] { EndFlight(); }, _cutSceneEndDelay);
}

void Level2CutSceneManager::EndFlight() {
    ShowHidden();
    if (eng::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
    NewCutScenesSpawnner::CutSceneEnded.Raise();
}
