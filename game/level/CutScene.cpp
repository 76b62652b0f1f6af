/*
 * Runs a bus stop as a chain of calls linked by animation events. PlayCamANimation or
 * FinalCamAnimation sets up the stop, raises its flag and starts the stop camera; when the clip
 * reports back, AnimationEvent reads the flags to pick the next step. At a pick-up that is
 * AfterCameraAnimation, whose routine waits for boarding and then releases the bus. At the
 * drop-off it is ReleaseThePedestrians, whose routine watches one passenger and completes the
 * level.
 */
#include "game/level/CutScene.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundsData.h"
#include "game/bus/BusSpawnManager.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/PedestriansSitinBus.h"
#include "game/level/TerminalRider.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

eng::GameObject* CutScene::ChaseCameraObject() {
    // The bus's spawner holds the camera that follows it; a search of the whole scene at the
    // start and the end of every stop showed as a frame spike there, so the search is only for a
    // scene without a spawner, and once.
    if (!chaseCamera && busSpawnManager) chaseCamera = busSpawnManager->_chaseCamera;
    if (!chaseCamera) chaseCamera = eng::FindObjectOfType<pkg::vehicle::ChaseCamera>(true);
    return chaseCamera ? chaseCamera->gameObject() : nullptr;
}

void CutScene::Awake() {
    // Start dereferences both pointers, so they are filled here; one assigned beforehand is kept.
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
    if (!soundsData) soundsData = &eng::DataAssets::Get<SoundsData>();
    // The route controller calls these by name, so it runs the same with or without a cut-scene.
    Expose("PlayCamANimation", [this] { PlayCamANimation(); });
    Expose("FinalCamAnimation", [this] { FinalCamAnimation(); });
}

void CutScene::Start() {
    currentLevel = levelDataContainer->selectedLevel;
    Show(roundFillImageCanvas, false);
    cutSceneSoundData = &soundsData->_cutSceneSoundData;
}

void CutScene::PlayCutSceneStartingSound() {
    soundsData->TogglePlayerAudioSources(false);
    AudioManager* hub = AudioManager::ins;
    if (!hub) return;
    if (hub->vfxAudioSource && cutSceneSoundData) {
        if (cutSceneSoundData->PassengerChattingSound)
            hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->PassengerChattingSound, 0.5f);
        if (cutSceneSoundData->BusArrivingSound)
            hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->BusArrivingSound, 0.8f);
    }
    if (hub->MusicAudioSource) hub->MusicAudioSource->Pause();
}

// Once IsStandingOnLastStop2 is set the view is final and neither camera changes through here
// again. The clip plays only while the stop camera is active, so a call with true just swaps the
// cameras.
void CutScene::ToggleChaseCameraAndPlayCamAnimation(bool chase) {
    if (IsStandingOnLastStop2) return;
    if (eng::GameObject* cam = ChaseCameraObject()) cam->SetActive(chase);
    Show(_animationCam, !chase);
    if (_animationCam && _animationCam->activeSelf())
        if (auto* a = _animationCam->GetComponentInChildren<eng::Animator>())
            a->Play("Departure Animation");
}

void CutScene::ResetWheelAndStopBus(bool on) {
    if (player) player->canControl = on;
    if (BusSpecificStuff* body = BusSpecificStuff::Ins) {
        body->SetEnabled(on);
        if (!on) body->ResetWheelRotation();
    }
}

void CutScene::FreezingRigidBody() {
    if (levelsManager && levelsManager->busRb)
        levelsManager->busRb->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
}

void CutScene::StartCommon() {
    PlayCutSceneStartingSound();
    if (busSpawnManager) busSpawnManager->FPPCutSceneStart();
    // The freeze lands 0.2 s after the rest of the setup and lasts until IECalculateDistance sets
    // the constraints to None.
    Invoke([this] { FreezingRigidBody(); }, 0.2f);
    for (auto& o : objectsToDisable) Show(o, false);
    if (levelsManager) levelsManager->allowTimer = false;
    for (auto& c : allCanvas) Show(c, false);
}

void CutScene::PlayCamANimation() {
    ResetWheelAndStopBus(false);
    StartCommon();
    IsStandingOnLastStop1 = true;
    ToggleChaseCameraAndPlayCamAnimation(false);
}

// Handles two groups around the current stop k: members of group k gain PedestriansSitinBus if
// they lack it, and members of group k - 1 have theirs enabled.
void CutScene::AfterCameraAnimation() {
    LevelsManager* route = levelsManager.Get();
    if (!route) return;
    AllLevels& e = route->Current();
    const int k = route->currentBusStop;
    if (k >= 0 && k < static_cast<int>(e.pedestrianManager.size()))
        for (auto& p : e.pedestrianManager[static_cast<size_t>(k)].pedestrians)
            if (p && !p->GetComponent<PedestriansSitinBus>())
                p->AddComponent<PedestriansSitinBus>();
    // The bound is on k - 1, so with two groups and k = 2 the block above is skipped but group 1
    // is still handled. With k = 0 there is no earlier group.
    if (k > 0 && k - 1 < static_cast<int>(e.pedestrianManager.size())) {
        route->ActivatePreviousPedestrians();
        for (auto& p : e.pedestrianManager[static_cast<size_t>(k - 1)].pedestrians)
            if (p)
                if (auto* walker = p->GetComponent<PedestriansSitinBus>()) walker->SetEnabled(true);
    }
    StartRoutine(IECalculateDistance());
}

eng::Routine CutScene::IECalculateDistance() {
    Show(roundFillImageCanvas, true);
    if (roundFillImage) {
        roundFillImage->gameObject()->SetActive(true);
        roundFillImage->SetFillAmount(1);
    }
    // AreAllPassengersBoarded alone ends this loop; the bar is only a display. At the default 0.4
    // per second a full bar empties in 1 / 0.4 = 2.5 seconds, then stays at 0 while boarding goes
    // on.
    while (!AreAllPassengersBoarded) {
        if (roundFillImage)
            roundFillImage->SetFillAmount(std::max(
                0.0f, roundFillImage->fillAmount() - eng::Time::deltaTime() * fillbarDecreaser));
        co_await eng::NextFrame{};
    }
    LevelsManager* route = levelsManager.Get();
    // Passengers getting off hold the bus too, so the door closes only after both groups are done.
    if (route && route->ArePassengersPresent)
        while (!route->ArePassengersDeparted) co_await eng::NextFrame{};
    if (BusSpecificStuff* body = BusSpecificStuff::Ins) body->CloseDoor();
    Show(roundFillImageCanvas, false);
    for (auto& c : allCanvas) Show(c, true);
    if (!route) co_return;
    route->allowTimer = true;
    ToggleChaseCameraAndPlayCamAnimation(true);
    if (route->IsNextStop1or2()) route->ActivateNextPedestriansParent();
    route->AgentOnBus();
    // Undoes FreezingRigidBody before control returns on the next line; with FreezeAll still set
    // the bus would take input but not move.
    if (route->busRb) route->busRb->SetConstraints(eng::RigidbodyConstraints::None);
    ResetWheelAndStopBus(true);
    RefreshNavigationOverlay();
    soundsData->TogglePlayerAudioSources(true);
    if (AudioManager* hub = AudioManager::ins) {
        if (hub->vfxAudioSource && cutSceneSoundData && cutSceneSoundData->FastenYourSeatBeltsSound)
            hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->FastenYourSeatBeltsSound, 1.0f);
    }
    if (busSpawnManager) busSpawnManager->FPPCutSceneEnd();
    if (AudioManager* hub = AudioManager::ins)
        if (hub->MusicAudioSource) hub->MusicAudioSource->UnPause();
    // The door button's own handler would release the bus here; the cut-scene is that handler.
    route->BTNDoor();
}

void CutScene::RefreshNavigationOverlay() {
    if (!navigationOverlayCanvas) return;
    navigationOverlayCanvas->SetActive(false);
    navigationOverlayCanvas->SetActive(true);
}

void CutScene::FinalCamAnimation() {
    StartCommon();
    ToggleChaseCameraAndPlayCamAnimation(false);
    if (BusSpecificStuff* body = BusSpecificStuff::Ins) body->OpenDoor();
    // Set only after the camera switch, because ToggleChaseCameraAndPlayCamAnimation returns at
    // once when this flag is true and the stop camera would not appear.
    IsStandingOnLastStop2 = true;
    ResetWheelAndStopBus(false);
}

void CutScene::ReleaseThePedestrians() {
    if (eng::GameObject* test = eng::FindObject("Test Bus"))
        if (auto* a = test->GetComponentInChildren<eng::Animator>()) a->Play("Open_Both_Door");
    LevelsManager* route = levelsManager.Get();
    if (!route) return;
    const bool skipped = route->Current().SkipFirstStop;
    if (skipped)
        route->CheckIfThereArePassengersFromTerminal();
    else
        StartRoutine(IEEnablePedestriansByDelay());
    // StartRoutine runs a routine up to its first wait, so IEEnablePedestriansByDelay has already
    // shown the first pedestrian by now. In the other order IEDistanceCheck could find that
    // pedestrian inactive and complete the level at once.
    StartRoutine(IEDistanceCheck(skipped));
}

eng::Routine CutScene::IEEnablePedestriansByDelay() {
    LevelsManager* route = levelsManager.Get();
    AllLevels& e = route->Current();
    const int k = route->currentBusStop;
    if (k < 0 || k >= static_cast<int>(e.pedestrianManager.size())) co_return;
    // A copy, because the loop below is suspended for seconds at a time and must not depend on the
    // level's own list staying unchanged.
    std::vector<eng::Ref<eng::GameObject>> group =
        e.pedestrianManager[static_cast<size_t>(k)].pedestrians;
    // Everyone is hidden first, then shown one at a time: with the default delay of 3, a group of
    // three appears at 0, 3 and 6 seconds.
    for (auto& p : group) Show(p, false);
    for (auto& p : group) {
        Show(p, true);
        if (p)
            if (auto* walker = p->GetComponent<PedestriansSitinBus>()) walker->SetEnabled(true);
        co_await eng::WaitForSeconds{pedestrianDelay};
    }
}

// Watches a single passenger, the first of whichever crowd ReleaseThePedestrians let out, and
// measures the distance to the first child of that crowd's way-point object. The others may still
// be walking when the level completes.
eng::Routine CutScene::IEDistanceCheck(bool skipped) {
    LevelsManager* route = levelsManager.Get();
    eng::Transform* goal = nullptr;
    eng::Ref<eng::GameObject> watched;
    if (skipped) {
        if (eng::GameObject* points = eng::FindObject("Terminal_Departure_Points_FromStop"))
            goal = points->transform()->GetChild(0);
        if (TerminalRider* first = route->FirstPassenger.Get()) watched = first->gameObject();
    } else {
        if (eng::GameObject* points = eng::FindObject("RandomWayPoints_BusStop2"))
            goal = points->transform()->GetChild(0);
        AllLevels& e = route->Current();
        const int k = route->currentBusStop;
        if (k >= 0 && k < static_cast<int>(e.pedestrianManager.size()) &&
            !e.pedestrianManager[static_cast<size_t>(k)].pedestrians.empty())
            watched = e.pedestrianManager[static_cast<size_t>(k)].pedestrians.front();
    }
    // Without a passenger to watch (the terminal crowd never boarded) there is nobody to wait
    // for: the level completes.
    for (;;) {
        eng::GameObject* p = watched.Get();
        // A passenger who is hidden or gone, or a missing goal object, also ends the wait, so the
        // level cannot hang here.
        if (!p || !goal || !p->activeInHierarchy()) break;
        if (glm::distance(p->transform()->position(), goal->position()) <=
            finalDistanceB4LvlCompelete)
            break;
        co_await eng::NextFrame{};
    }
    if (GameManager::ins) GameManager::ins->LevelCompeleted();
}

void AnimationEvent::Awake() {
    Expose("AfterCamANimation", [this] { AfterCamANimation(); });
    Expose("StopAnimation", [this] { StopAnimation(); });
    Expose("BusStop2FinalAnimation", [this] { BusStop2FinalAnimation(); });
}

CutScene* AnimationEvent::ActiveCutScene() {
    // The events come a few times at every stop; the cut-scene is looked up once, not each time.
    if (!cutScene || !cutScene->gameObject()->activeInHierarchy())
        cutScene = eng::FindObjectOfType<CutScene>();
    return cutScene.Get();
}

void AnimationEvent::AfterCamANimation() {
    if (auto* cs = ActiveCutScene()) cs->AfterCameraAnimation();
}

void AnimationEvent::StopAnimation() {
    auto* cs = ActiveCutScene();
    if (!cs) return;
    if (cs->IsStandingOnLastStop2) cs->ReleaseThePedestrians();
    if (cs->IsStandingOnLastStop1) {
        cs->AfterCameraAnimation();
        // Cleared so that a further StopAnimation event does not start a second boarding routine;
        // the next PlayCamANimation sets it again.
        cs->IsStandingOnLastStop1 = false;
    }
}

void AnimationEvent::BusStop2FinalAnimation() {
    // The same clip plays at pick-up stops, where the flag test makes this event do nothing.
    if (auto* cs = ActiveCutScene())
        if (cs->IsStandingOnLastStop2) cs->ReleaseThePedestrians();
}
