#include "game/bus/TopButtonsManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundsData.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/platform/Analytics.h"
#include "packages/vehicle/VehicleController.h"

namespace {
// Above this the bus is driving again: the next stop may hiss, and steering thins the drag.
constexpr float kDrivingSpeed = 10;
// At or below this, under a full brake, the bus has come to its stop.
constexpr float kStoppedSpeed = 2;
}  // namespace

void TopButtonsManager::Awake() {
    if (!_hydralicBreakAudioSource)
        _hydralicBreakAudioSource = gameObject()->GetComponent<eng::AudioSource>();
}

void TopButtonsManager::Start() {
    if (eng::Rigidbody* body = rb.Get()) _startingDrag = body->drag();
    if (!_soundData) _soundData = &eng::DataAssets::Get<SoundsData>();
    if (eng::AudioSource* source = _hydralicBreakAudioSource.Get()) {
        source->clip = _soundData->_hydrallicBrakeSound.HydralicBrakeSound;
        source->volume = _soundData->_hydrallicBrakeSound.HydralicBrakeVolume;
    }
}

eng::Animator* TopButtonsManager::Doors() {
    if (!_busAnimator && BusSpecificStuff::Ins) _busAnimator = BusSpecificStuff::Ins->BusAnimator;
    return _busAnimator.Get();
}

float TopButtonsManager::Speed() const {
    const eng::Rigidbody* body = rb.Get();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void TopButtonsManager::BTNDoor1() {
    if (eng::Animator* a = Doors())
        a->Play(_frontDoorClosed ? "Open_Front_Door" : "Close_Front_Door");
    _frontDoorClosed = !_frontDoorClosed;
    Analytics::LogEvent("Top_Bar_Door1_Button_Pressed");
}

void TopButtonsManager::BTNDoor2() {
    if (eng::Animator* a = Doors()) a->Play(_rearDoorClosed ? "Open_Rear_Door" : "Close_Rear_Door");
    _rearDoorClosed = !_rearDoorClosed;
    Analytics::LogEvent("Top_Bar_Door2_Button_Pressed");
}

void TopButtonsManager::BTNWifi() {
    if (eng::GameObject* notice = wifitext.Get()) notice->SetActive(true);
    if (eng::Button* b = wifiButton.Get()) b->interactable = false;
    Invoke([this] { DisableWifitext(); }, 2);
    Analytics::LogEvent("Top_Bar_WIFI_Button_Pressed");
}

void TopButtonsManager::DisableWifitext() {
    if (eng::GameObject* notice = wifitext.Get()) notice->SetActive(false);
    if (eng::Button* b = wifiButton.Get()) b->interactable = true;
}

void TopButtonsManager::OnBrakeDown() {
    if (eng::Rigidbody* body = rb.Get()) body->SetDrag(_breakingDrag);
    _isBrakeButtonPressedInLowSpeed = Speed() <= _upperBreakLimit;
}

void TopButtonsManager::OnBrakeUpn() {
    if (eng::Rigidbody* body = rb.Get()) body->SetDrag(_startingDrag);
    _isBrakeButtonPressedInLowSpeed = false;
}

void TopButtonsManager::OnTurningDown() {
    // Steering at speed eases the drag so the bus keeps its way through a bend; on a body with
    // less drag of its own than that, it leaves it alone rather than slowing the bus in every
    // bend.
    if (eng::Rigidbody* body = rb.Get(); body && Speed() > kDrivingSpeed)
        body->SetDrag(std::min(_custromDrag, _startingDrag));
}

void TopButtonsManager::OnTurningUp() {
    if (eng::Rigidbody* body = rb.Get()) body->SetDrag(_startingDrag);
}

void TopButtonsManager::Update() {
    const float speed = Speed();
    if (speed > kDrivingSpeed) _isBrakeSoundPlayed = false;
    const pkg::vehicle::VehicleController* vc = vehicle.Get();
    if (!vc || vc->direction() == pkg::vehicle::DriveDirection::Reverse) return;
    if (_isBrakeButtonPressedInLowSpeed || vc->brakeInput() != 1.0f) return;
    if (speed > kStoppedSpeed || _isBrakeSoundPlayed) return;
    if (eng::AudioSource* source = _hydralicBreakAudioSource.Get(); source && !source->isPlaying())
        source->Play();
    _isBrakeSoundPlayed = true;
}
