/*
 * Switches the view between a level's intro and normal play. SpawnRespectiveCutScene either starts
 * the intro or shows the game at once, and the static end event leads back through EndCutScene,
 * which works only while this component is enabled and subscribed.
 */
#include "game/level/NewCutScenesSpawnner.h"

#include "engine/core/GameObject.h"
#include "game/core/LevelDataContainer.h"

void NewCutScenesSpawnner::OnEnable() {
    CutSceneEnded.Subscribe(this, &NewCutScenesSpawnner::EndCutScene);
}

void NewCutScenesSpawnner::OnDisable() {
    CutSceneEnded.Unsubscribe(this, &NewCutScenesSpawnner::EndCutScene);
}

void NewCutScenesSpawnner::SpawnRespectiveCutScene(LevelDataContainer& levels) {
    const int level = levels.selectedLevel;
    // The range test comes first so that an index of -1 or past the list never reaches the vector.
    const bool has = level >= 0 && level < static_cast<int>(_cutScenes.size()) &&
                     _cutScenes[static_cast<size_t>(level)];
    if (!has) {
        if (_skipButtonCanvas) _skipButtonCanvas->SetActive(false);
        CanvasSettings(true);
        return;
    }
    CanvasSettings(false);
    if (_skipButtonCanvas) _skipButtonCanvas->SetActive(true);
    // Set before the copy is made, so an intro that ends during its own creation is not marked as
    // running afterwards.
    running_ = true;
    gameObject()->scene()->Instantiate(_cutScenes[static_cast<size_t>(level)], eng::Vec3(0),
                                       eng::Quat(1, 0, 0, 0), transform());
}

void NewCutScenesSpawnner::CanvasSettings(bool on) {
    if (_chaseCamera) _chaseCamera->SetActive(on);
    if (_allCanvas) _allCanvas->SetActive(on);
}

void NewCutScenesSpawnner::DisableManager() {
    gameObject()->SetActive(false);
}

void NewCutScenesSpawnner::BTNSkip() {
    CutSceneEnded.Raise();
}

void NewCutScenesSpawnner::EndCutScene() {
    // The copied intro hands the view back here, at its end or on skip: the camera and the
    // screens return before this manager (and the intro under it) hides.
    running_ = false;
    if (_skipButtonCanvas) _skipButtonCanvas->SetActive(false);
    CanvasSettings(true);
    DisableManager();
}
