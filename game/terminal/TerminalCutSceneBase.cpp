/*
 * Runs a terminal's cut-scene from the bus entering the trigger to control going back to the
 * player. OnTriggerEnter freezes the bus and calls the derived PlayCutScene, which reaches
 * InitialCutSceneCanvas through AssignCommonFunction; the fade started there goes on to boarding.
 * The boarding routines do not move passengers: they poll each walker's state and release it when
 * its turn comes. AfterCutScene undoes the takeover, so a change made at the start needs its
 * counterpart there. Routines are recorded in sequences_ so that they can be stopped together.
 */
#include "game/terminal/TerminalCutSceneBase.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundsData.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/BusSelection.h"
#include "game/road/HealthManager.h"
#include "game/terminal/PassengerWalkToBus.h"
#include "game/terminal/PedestriansDataContainer.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"

namespace {

void Show(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Null both for a passenger that is gone and for one that has no walker yet, so callers need a
// single check.
PassengerWalkToBus* Walker(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetComponent<PassengerWalkToBus>() : nullptr;
}

}  // namespace

void TerminalCutSceneBase::Awake() {
    // Assets that were assigned beforehand are kept; only unset ones come from the shared data
    // assets.
    if (!pedestriansDataContainer)
        pedestriansDataContainer = &eng::DataAssets::Get<PedestriansDataContainer>();
    if (!busSelection) busSelection = &eng::DataAssets::Get<::BusSelection>();
    if (!soundsData) soundsData = &eng::DataAssets::Get<SoundsData>();
}

void TerminalCutSceneBase::Start() {
    if (eng::Image* black = _blackImage.Get()) black->gameObject()->SetActive(false);
    // Points into the shared asset and relies on Awake having filled soundsData.
    cutSceneSoundData = &soundsData->_cutSceneSoundData;
}

void TerminalCutSceneBase::Update() {
    // Developer key: straight to the terminal's stopping pose.
    if (eng::Input::GetKeyDown(eng::KeyCode::F1)) PlaceBusAtTerminal();
}

void TerminalCutSceneBase::OnTriggerEnter(eng::Collider& other) {
    // One cut-scene per terminal: the bus may enter with several colliders, and later contacts
    // stop here.
    if (_isCutScenePlayed) return;
    eng::GameObject* go = other.gameObject();
    eng::Rigidbody* body = other.attachedRigidbody();
    const bool bus = (go && go->GetComponent<HealthManager>()) ||
                     (body && body->gameObject()->GetComponent<HealthManager>());
    if (!bus) return;
    soundsData->TogglePlayerAudioSources(false);
    _isCutScenePlayed = true;
    // Kinematic, so that physics does not move the bus off its pose during the cut-scene.
    // AfterCutScene makes it dynamic again.
    if (eng::Rigidbody* rb = _busRB.Get()) rb->SetKinematic(true);
    PlayCutScene();
}

pkg::vehicle::VehicleController* TerminalCutSceneBase::Vehicle() const {
    eng::Transform* player = _player.Get();
    return player ? player->gameObject()->GetComponent<pkg::vehicle::VehicleController>() : nullptr;
}

pkg::vehicle::ChaseCamera* TerminalCutSceneBase::ChaseCamera() {
    if (!chaseCamera) chaseCamera = eng::FindObjectOfType<pkg::vehicle::ChaseCamera>(true);
    return chaseCamera.Get();
}

void TerminalCutSceneBase::PlaceBusAtTerminal() {
    eng::Transform* player = _player.Get();
    if (!player) return;
    eng::Transform* pose = stoppingPose ? stoppingPose.Get() : transform();
    // The bus root rests with its wheels on the road at the pose's height; each bus model's own
    // cut-scene adjustment is the only lift it gets.
    const eng::Vec3 lift =
        busSelection ? busSelection->Selected().CutSceneAdjustment : eng::Vec3(0);
    const eng::Vec3 at = pose->position() + lift;
    // The transform and the rigidbody both get the pose, so the two agree on where the bus is. The
    // speeds are cleared because the F1 key can call this while the bus is still driving.
    player->SetPositionAndRotation(at, pose->rotation());
    if (eng::Rigidbody* rb = _busRB.Get()) {
        rb->SetVelocity(eng::Vec3(0));
        rb->SetAngularVelocity(eng::Vec3(0));
        rb->MovePosition(at);
        rb->MoveRotation(pose->rotation());
    }
}

void TerminalCutSceneBase::AssignCommonFunction() {
    if (AudioManager* hub = AudioManager::ins) {
        if (hub->vfxAudioSource && cutSceneSoundData) {
            if (cutSceneSoundData->PassengerChattingSound)
                hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->PassengerChattingSound, 0.5f);
            if (cutSceneSoundData->BusArrivingSound)
                hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->BusArrivingSound, 0.8f);
        }
        // Only paused, so AfterCutScene can resume the music where it stopped.
        if (hub->MusicAudioSource) hub->MusicAudioSource->Pause();
    }
    InitialCutSceneCanvas();
}

void TerminalCutSceneBase::InitialCutSceneCanvas() {
    // The bus has to stand at its final pose before the rows are aligned, since their places are
    // taken from its doors' world positions.
    PlaceBusAtTerminal();
    AlignRowsToDoors();
    if (eng::Button* door = _doorButton.Get()) door->gameObject()->SetActive(false);
    Show(_gamePlayCanvas.Get(), false);
    Show(guidanceCanvas.Get(), false);
    if (eng::Image* black = _blackImage.Get()) black->gameObject()->SetActive(true);
    // Started after the rows are in place, as this routine leads on to boarding and may do so
    // without any delay.
    sequences_.push_back(StartRoutine(Fade(true)));
    PlayCamAnimation();
    ResetWheelAndStopBus(false);
    if (BusSpecificStuff* body = BusSpecificStuff::Ins)
        if (eng::Animator* a = body->BusAnimator.Get()) a->Play("Open_Both_Door");
}

// Places up to 16 row points per door: even indices 0 to 30 at the front, odd 1 to 31 at the back.
// For the back door, k = 2 is RowPoint_5_B, standing 0.4 + 0.85 * 2 = 2.1 units out. Names missing
// from the scene are skipped.
void TerminalCutSceneBase::AlignRowsToDoors() {
    BusSpecificStuff* bus = BusSpecificStuff::Ins;
    if (!bus) return;
    eng::Transform* pose = stoppingPose ? stoppingPose.Get() : transform();
    const eng::Vec3 side = pose->rotation() * eng::Vec3(1, 0, 0);
    // Each queue stands at right angles to the bus, from just outside its door back across the
    // pavement; the look point is the door.
    for (int door = 0; door < 2; ++door) {
        const auto& path = door == 0 ? bus->FrontWayPointsChilds : bus->BackWayPointsChilds;
        if (path.empty() || !path[0]) continue;
        // The first waypoint is the one outside the door, which the boarding path leaves out. Its
        // height is replaced by one measured from the pose, so both queues stand level.
        eng::Vec3 outside = path[0]->position();
        outside.y = pose->position().y + 0.15f;
        // Half a unit to the other side of the queue's origin, so that passengers waiting in the
        // row face the bus.
        if (eng::GameObject* look = eng::FindObject(door == 0 ? "FrontLookPoint" : "BackLookPoint"))
            look->transform()->SetPosition(outside - side * 0.5f);
        for (int k = 0; k < 16; ++k) {
            const int index = 2 * k + door;
            if (eng::GameObject* row = eng::FindObject(PassengerWalkToBus::RowPointName(index)))
                row->transform()->SetPosition(outside +
                                              side * (0.4f + 0.85f * static_cast<float>(k)));
        }
    }
}

void TerminalCutSceneBase::PlayCamAnimation() {
    if (pkg::vehicle::ChaseCamera* chase = ChaseCamera())
        if (eng::Camera* cam = chase->gameObject()->GetComponentInChildren<eng::Camera>(true))
            cam->SetEnabled(false);
    eng::Camera* cam = _cutSceneCamera.Get();
    if (!cam) return;
    cam->gameObject()->SetActive(true);
    // The shot is chosen by the selected bus: index 2 plays "PickUpAnimation2", and bus 0 is
    // assumed without a selection.
    const int bus = busSelection ? busSelection->selectedBus : 0;
    if (auto* a = cam->gameObject()->GetComponent<eng::Animator>())
        a->Play("PickUpAnimation" + std::to_string(bus));
}

// False takes the bus from the player and straightens out its wheel rotation; true gives it back
// and leaves the wheels alone.
void TerminalCutSceneBase::ResetWheelAndStopBus(bool input) {
    if (pkg::vehicle::VehicleController* vc = Vehicle()) vc->canControl = input;
    if (BusSpecificStuff* body = BusSpecificStuff::Ins) {
        body->SetEnabled(input);
        if (!input) body->ResetWheelRotation();
    }
}

eng::Routine TerminalCutSceneBase::IEFadeBlackImage() {
    return Fade(true);
}

// Lowers the image's alpha and keeps its colour. With _imgFadeSpeed at 0.175 the loop lasts about
// 4.6 seconds (0.8 / 0.175); an opaque image is then down to about 0.2 and goes to 0 in one step.
// With no image, boarding follows at once.
eng::Routine TerminalCutSceneBase::Fade(bool thenBoard) {
    eng::Image* black = _blackImage.Get();
    if (black) {
        black->gameObject()->SetActive(true);
        const eng::Vec4 start = black->color;
        const eng::Vec4 target(start.x, start.y, start.z, 0);
        float t = 0;
        while (t < 0.8f) {
            black->color = start + (target - start) * std::clamp(t, 0.0f, 1.0f);
            t += eng::Time::deltaTime() * _imgFadeSpeed;
            co_await eng::NextFrame{};
        }
        black->color = target;
        black->gameObject()->SetActive(false);
    }
    // The handle guards against a second boarding when another fade is run, as IEFadeBlackImage
    // can do.
    if (thenBoard && !_boardingSequence) {
        _boardingSequence = StartRoutine(IEPassengersSitInBus());
        sequences_.push_back(_boardingSequence);
    }
}

eng::Routine TerminalCutSceneBase::IEPassengersSitInBus() {
    std::vector<eng::Ref<eng::GameObject>> crowd;
    for (auto& p : _spawnnedPedestrians)
        if (p) crowd.push_back(p);
    // Without this exit there would be no passenger to wait for and nothing to board.
    if (crowd.empty()) {
        // Nobody to board (no templates, or no passengers asked for): the route goes on.
        AfterCutScene();
        co_return;
    }
    crowd.front()->SetName("FIRST PASSENGER");
    for (auto& p : crowd) {
        // The walker is added only now, so the crowd stands idle during the fade and sets off for
        // its row points together.
        auto* walker = p->AddComponent<PassengerWalkToBus>();
        walker->WalkSpeed = _walkSpeed;
    }
    // Held as a Ref and looked up again after each frame, because the passenger may disappear
    // during the wait. The first passenger stands for the whole crowd: boarding opens as soon as
    // it has left StandInLine.
    const eng::Ref<eng::GameObject> first = crowd.front();
    while (first && Walker(first) &&
           Walker(first)->TerminalPassengerState == TerminalPassengerState::StandInLine)
        co_await eng::NextFrame{};
    // Split by the same parity that the walker uses for its door. This must happen before anyone
    // sits, because a seat becomes the passenger's new parent and changes its sibling index.
    std::vector<eng::Ref<eng::GameObject>> even, odd;
    for (auto& p : crowd)
        if (p) (p->transform()->GetSiblingIndex() % 2 == 0 ? even : odd).push_back(p);
    sequences_.push_back(StartRoutine(IEPedChecker(even, &_evenPassengersBoarded)));
    sequences_.push_back(StartRoutine(IEPedChecker(odd, &_oddPassengersBoarded)));
    sequences_.push_back(StartRoutine(IECheckPassengerCount()));
}

// Boards one door's queue in order, one passenger at a time. The queue is taken by value since the
// caller's vectors are gone once that routine ends, while this one runs on over many frames.
eng::Routine TerminalCutSceneBase::IEPedChecker(std::vector<eng::Ref<eng::GameObject>> queue,
                                                bool* boarded) {
    size_t i = 0;
    for (;;) {
        // An empty queue is done at once; with a single passenger the odd door reports boarded on
        // its first pass.
        if (i >= queue.size()) {
            *boarded = true;
            co_return;
        }
        PassengerWalkToBus* p = Walker(queue[i]);
        // A passenger that has gone (deactivated, destroyed) no longer holds up its door.
        if (!p || !queue[i]->activeInHierarchy()) {
            ++i;
            continue;
        }
        // A passenger still walking to its row point is simply waited for. Clearing
        // ShouldStayInLine lets its Update start on the boarding path.
        if (p->TerminalPassengerState == TerminalPassengerState::WaitingToBoardBus) {
            p->ShouldStayInLine = false;
            p->StartWalkANimation();
        }
        if (p->TerminalPassengerState == TerminalPassengerState::InsideBus) ++i;
        co_await eng::NextFrame{};
    }
}

eng::Routine TerminalCutSceneBase::IECheckPassengerCount() {
    while (!_evenPassengersBoarded || !_oddPassengersBoarded) co_await eng::NextFrame{};
    // InsideBus is already set at the bus, so this second gives the last passengers time to reach
    // their seats.
    co_await eng::WaitForSeconds{1};
    AfterCutScene();
}

// Hands the bus back to the player, after boarding or directly when there is no crowd.
void TerminalCutSceneBase::AfterCutScene() {
    // Every other sequence of this cut-scene ends here; the one running this call ends with it.
    for (eng::RoutineHandle h : sequences_) StopRoutine(h);
    sequences_.clear();
    // A passenger still on its way is hidden, or it would be left walking while the bus drives
    // off. Seated ones have finished their path and stay visible.
    for (auto& p : _spawnnedPedestrians)
        if (PassengerWalkToBus* w = Walker(p); w && !w->IsPedestrianPathCompeleted)
            p->SetActive(false);
    Show(_gamePlayCanvas.Get(), true);
    Show(guidanceCanvas.Get(), true);
    if (pkg::vehicle::ChaseCamera* chase = ChaseCamera())
        if (eng::Camera* cam = chase->gameObject()->GetComponentInChildren<eng::Camera>(true))
            cam->SetEnabled(true);
    if (eng::Camera* cam = _cutSceneCamera.Get()) cam->gameObject()->SetActive(false);
    if (eng::Rigidbody* rb = _busRB.Get()) rb->SetKinematic(false);
    // Comes before control is returned, so the terminal's own wrap-up is done by the time the
    // player can drive.
    DisableColliderAndHud();
    ResetWheelAndStopBus(true);
    if (AudioManager* hub = AudioManager::ins) {
        // The counterpart to the pause in AssignCommonFunction.
        if (hub->MusicAudioSource) hub->MusicAudioSource->UnPause();
        if (hub->vfxAudioSource && cutSceneSoundData && cutSceneSoundData->FastenYourSeatBeltsSound)
            hub->vfxAudioSource->PlayOneShot(cutSceneSoundData->FastenYourSeatBeltsSound, 1.0f);
    }
}
