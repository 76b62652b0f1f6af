#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Rigidbody;
}  // namespace eng
namespace pkg::vehicle {
class VehicleController;
}
class SoundsData;
struct HydrallicBrakeSound;

/// The top bar's door and radio buttons, and what the brake and steering controls do to the bus
/// besides driving it: holding the brake thickens the body's drag, steering at speed thins it,
/// and braking hard down to walking pace lets the air brakes hiss once per stop. Lives on the
/// bus root, beside its rigid body and vehicle controller.
class TopButtonsManager : public eng::Behaviour {
public:
    /// The bus body's door animator; taken from the body on first use when not set.
    eng::Ref<eng::Animator> _busAnimator;
    bool _frontDoorClosed = true;
    bool _rearDoorClosed = true;
    /// The notice the radio button shows for a moment.
    eng::Ref<eng::GameObject> wifitext;
    eng::Ref<eng::Button> wifiButton;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<pkg::vehicle::VehicleController> vehicle;
    SoundsData* _soundData = nullptr;
    /// Drag while steering above 10 m/s, when that is below the body's own.
    float _custromDrag = 0.1f;
    float _upperBreakLimit = 6;
    float _breakingDrag = 1.5f;
    eng::Ref<eng::AudioSource> _hydralicBreakAudioSource;
    bool _isBrakeSoundPlayed = false;
    bool _isBrakeButtonPressedInLowSpeed = false;
    float _startingDrag = 0;

    void BTNDoor1();
    void BTNDoor2();
    void BTNWifi();
    void DisableWifitext();
    void OnBrakeDown();
    void OnBrakeUpn();
    void OnTurningDown();
    void OnTurningUp();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    eng::Animator* Doors();
    float Speed() const;
};
