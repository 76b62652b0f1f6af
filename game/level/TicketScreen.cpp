/*
 * Sets up play for a gameplay scene from the start screen. Start reads the game mode once: career
 * prepares the chosen level and leaves the screen up until BTNStartLevel switches the rest on,
 * while free ride does the whole set-up in one pass and deactivates this object. Scene references
 * are tested before use, so parts may be left unset. Engine sound goes to the bus controller,
 * brake and wind volume to the shared vehicle settings.
 */
#include "game/level/TicketScreen.h"

#include <cstdio>

#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bus/BusSpawnManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/LevelsManager.h"
#include "game/platform/Adverts.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"

// The longest int needs 19 bytes with the terminator, so the buffer cannot cut the text. The 20 is
// fixed text and does not follow the number of routes.
std::string StartScreenLevelText(int levelIndex) {
    char text[32];
    std::snprintf(text, sizeof text, "LVL %02d/20", levelIndex + 1);
    return text;
}

// A container assigned beforehand is kept. Start uses the pointer without testing it, so this has
// to run first.
void TicketScreen::Awake() {
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void TicketScreen::Start() {
    if (levelDataContainer->gameMode == GameMode::FreeRide)
        FreeRideSetUp();
    else
        CareerSetUp();
}

void TicketScreen::CareerSetUp() {
    if (ticketSellingCanvas) ticketSellingCanvas->SetActive(true);
    if (rb) rb->SetKinematic(false);
    if (spawnManager && chaseCamera) spawnManager->CamSettings(chaseCamera.Get());
    if (levelManager) levelManager->SpawnPosition(levelDataContainer->selectedLevel);
    if (levelText) levelText->text = StartScreenLevelText(levelDataContainer->selectedLevel);
    // Kept last, so that the button's listeners find the level position requested and the label
    // written.
    if (startAtOnce && BTNstartLevel) BTNstartLevel->onClick.Invoke();
}

void TicketScreen::BTNStartLevel() {
    const int level = levelDataContainer->selectedLevel;
    if (spawnManager) spawnManager->BusSpawn();
    if (levelManager) levelManager->SetEnabled(true);
    if (tollLogic) tollLogic->SetEnabled(true);
    // The index counts from 0, so 11 is the level shown as "LVL 12/20". The function is tested
    // because calling an empty std::function throws.
    if (level == 11 && setStartingFuel) setStartingFuel(30);
    if (auto* ads = Adverts::Current()) ads->ShowInterstitialAd();
    if (dialogueManager) dialogueManager->SetActive(true);
    // Only index 0 is the snow level. This one flag picks the view distance, the road texture, the
    // snow objects and the cut-scene, so they cannot disagree.
    const bool snow = level == 0;
    if (!snow)
        if (eng::GameObject* cam = eng::FindWithTag("MainCamera"))
            if (auto* c = cam->GetComponent<eng::Camera>()) c->farClipPlane = 350;
    // The material is shared, so both cases assign a texture; otherwise snow set by an earlier
    // start could remain on the road.
    if (roadMaterial) roadMaterial->mainTexture = snow ? snowRoadTexture : normalRoadTexture;
    for (auto& o : snowOnlyObjects)
        if (o) o->SetActive(snow);
    if (snow && level1CutScene) level1CutScene->SetActive(true);
}

void TicketScreen::FreeRideSetUp() {
    if (rb) rb->SetKinematic(false);
    if (levelManager) levelManager->TurnOffAllTerminals();
    if (fuelLogic) fuelLogic->SetEnabled(true);
    if (tollLogic) tollLogic->SetEnabled(true);
    if (spawnManager) {
        spawnManager->BusSpawn();
        if (chaseCamera) spawnManager->CamSettings(chaseCamera.Get());
    }
    if (freeModePosition && rb)
        rb->transform()->SetPositionAndRotation(freeModePosition->position(),
                                                freeModePosition->rotation());
    if (BTNstartLevel) BTNstartLevel->gameObject()->SetActive(false);
    if (ticketSellingCanvas) ticketSellingCanvas->SetActive(false);
    if (allTollPlazas) allTollPlazas->SetActive(false);
    if (pathRendererCam) pathRendererCam->SetActive(false);
    SetVolume();
    // Kept last because it switches off the object this method belongs to.
    gameObject()->SetActive(false);
}

// Writes absolute values, so calling it again undoes any earlier scaling of the controller values
// and the brake volume. The wind volume is not touched here.
void TicketScreen::SetVolume() {
    if (auto* vc = busController.Get()) {
        vc->idleEngineVolume = engineVolumes.IdealEngineSoundVolume;
        vc->minEnginePitch = engineVolumes.MinEnginePitchVolume;
        vc->maxEnginePitch = engineVolumes.MaxEnginePitchVolume;
        vc->minEngineVolume = engineVolumes.MinEngineSoundVolume;
        vc->maxEngineVolume = engineVolumes.MaxEngineSoundVolume;
    }
    pkg::vehicle::VehicleSettings::Get().maxBrakeSoundVolume = 0.3f;
}

// The controller values are scaled from engineVolumes, so a factor of 0.5 gives an idle volume of
// 0.3 however often it is called. Pitch is scaled along with volume.
void TicketScreen::SetVolumeByPercentAge(float f) {
    if (auto* vc = busController.Get()) {
        vc->idleEngineVolume = engineVolumes.IdealEngineSoundVolume * f;
        vc->minEnginePitch = engineVolumes.MinEnginePitchVolume * f;
        vc->maxEnginePitch = engineVolumes.MaxEnginePitchVolume * f;
        vc->minEngineVolume = engineVolumes.MinEngineSoundVolume * f;
        vc->maxEngineVolume = engineVolumes.MaxEngineSoundVolume * f;
    }
    // Scaled from their current values, so repeated calls compound.
    auto& settings = pkg::vehicle::VehicleSettings::Get();
    settings.maxWindSoundVolume *= f;
    settings.maxBrakeSoundVolume *= f;
}

// Later scaling keeps the zero, since it multiplies the current value; in this class only
// SetVolume makes the brakes audible again.
void TicketScreen::DisableBrakeSound() {
    pkg::vehicle::VehicleSettings::Get().maxBrakeSoundVolume = 0;
}

void RestartScene::RestartScene22() {
    eng::SceneManager& sm = eng::Engine::Current().scenes();
    sm.LoadScene(sm.activeScene().buildIndex());
}
