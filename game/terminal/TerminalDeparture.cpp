/*
 * Runs the arrival cut scene at the drop-off terminal and reports the level complete. PlayCutScene
 * handles sound, fade and canvases, then calls PlayCamAnimation for the shot and
 * DepartCurrentPedestrians for the walk. With riders aboard, a routine releases them at intervals
 * and IEDistanceCheck follows one of them to decide when the level ends; with none, a short wait
 * ends it instead. Awake has to run before the shot, because it fills the hash the camera's
 * animator is played with.
 */
#include "game/terminal/TerminalDeparture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundsData.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/level/GameManager.h"
#include "game/level/PedestriansSitinBus.h"
#include "game/terminal/DepartureBusToTerminal.h"
#include "packages/vehicle/ChaseCamera.h"

void TerminalDeparture::Awake() {
    TerminalCutSceneBase::Awake();
    TerminalDepartureHash = eng::Animator::StringToHash(departureParameterName);
}

void TerminalDeparture::PlayCutScene() {
    if (AudioManager* hub = AudioManager::ins) {
        if (hub->vfxAudioSource && cutSceneSoundData) {
            if (cutSceneSoundData->PassengerChattingSound)
                hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->PassengerChattingSound, 0.5f);
            if (cutSceneSoundData->BusArrivingSound)
                hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->BusArrivingSound, 0.8f);
        }
        if (hub->MusicAudioSource) hub->MusicAudioSource->Pause();
    }
    // A fade still in progress is kept, so a repeated call doesn't start a second one beside it.
    if (!IsRoutineRunning(blackImageSequence)) blackImageSequence = StartRoutine(Fade(false));
    if (eng::Button* door = _doorButton.Get()) door->gameObject()->SetActive(false);
    if (eng::GameObject* hud = _gamePlayCanvas.Get()) hud->SetActive(false);
    if (eng::GameObject* guidance = guidanceCanvas.Get()) guidance->SetActive(false);
    PlaceBusAtTerminal();
    eng::log::Info("PlayCutScene in dericed?");
    PlayCamAnimation();
    DepartCurrentPedestrians();
    if (BusSpecificStuff* body = BusSpecificStuff::Ins)
        if (eng::Animator* a = body->BusAnimator.Get()) a->Play("Open_Both_Door");
}

void TerminalDeparture::PlayCamAnimation() {
    if (!gameObject()->activeInHierarchy()) return;
    eng::log::Info("PlayCamAnimation(){}", gameObject()->name());
    if (pkg::vehicle::ChaseCamera* chase = ChaseCamera()) chase->gameObject()->SetActive(false);
    // Passing true includes inactive objects, which matters because AddCutSceneCamera leaves the
    // camera switched off under the bus. Without a player, the camera assigned earlier stays in
    // use.
    if (eng::Transform* player = _player.Get())
        _cutSceneCamera = player->gameObject()->GetComponentInChildren<eng::Camera>(true);
    eng::Camera* cam = _cutSceneCamera.Get();
    if (!cam) return;
    cam->gameObject()->SetActive(true);
    if (auto* a = cam->gameObject()->GetComponent<eng::Animator>()) a->Play(TerminalDepartureHash);
}

void TerminalDeparture::DepartCurrentPedestrians() {
    // Held as Refs because the list outlives this call: the routine works through it over several
    // seconds, and a rider may be destroyed meanwhile.
    std::vector<eng::Ref<PedestriansSitinBus>> riders;
    if (eng::GameObject* seats = eng::FindObject("SeatingPositions"))
        for (PedestriansSitinBus* p : seats->GetComponentsInChildren<PedestriansSitinBus>())
            riders.push_back(p);
    if (riders.empty()) {
        // Nobody aboard to watch: the route has still been driven to its end.
        StartRoutine(IECompleteWithNobodyAboard());
        return;
    }
    StartRoutine(IEDepartPedestrianFromTerminal(std::move(riders)));
}

eng::Routine TerminalDeparture::IEDepartPedestrianFromTerminal(
    std::vector<eng::Ref<PedestriansSitinBus>> riders) {
    for (auto& rider : riders) {
        if (rider) {
            eng::GameObject* p = rider->gameObject();
            if (!p->GetComponent<DepartureBusToTerminal>())
                p->AddComponent<DepartureBusToTerminal>();
            // The handle is set by the first rider still alive, so later riders walk unwatched and
            // the level completes once.
            if (!disCheckSequence) disCheckSequence = StartRoutine(IEDistanceCheck(p));
        }
        // The wait also follows a rider that is gone, so the others keep their slots: at 1.5 s
        // they start at 0, 1.5 and 3 s.
        co_await eng::WaitForSeconds{departureInterval};
    }
}

eng::Routine TerminalDeparture::IEDistanceCheck(eng::Ref<eng::GameObject> watched) {
    eng::log::Info("IEDistanceCheck Started");
    eng::Transform* end = nullptr;
    if (eng::GameObject* points = eng::FindObject("RandomWayPoints_BusStop2_Dept_Points"))
        end = points->transform()->GetChild(0);
    for (;;) {
        eng::GameObject* p = watched.Get();
        // A rider that is destroyed or deactivated counts as having arrived, and a missing end
        // point stops the watch too; otherwise the loop would never finish.
        if (!p || !end || !p->activeInHierarchy()) break;
        if (glm::distance(end->position(), p->transform()->position()) <=
            finalDistanceB4LvlCompelete)
            break;
        co_await eng::NextFrame{};
    }
    if (GameManager::ins) GameManager::ins->LevelCompeleted();
}

eng::Routine TerminalDeparture::IECompleteWithNobodyAboard() {
    eng::log::Info("no seated passenger at {}: the level completes", gameObject()->name());
    // One interval passes first, so the level doesn't complete in the same frame the cut scene
    // starts.
    co_await eng::WaitForSeconds{departureInterval};
    if (GameManager::ins) GameManager::ins->LevelCompeleted();
}
