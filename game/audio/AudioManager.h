#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace eng
class SoundsData;
struct AmbulanceSoundData;
struct PoliceSoundData;

/// The gameplay scene's sound hub: every one-shot effect plays on its effects source, cut-scenes
/// pause and resume its music, and from the level's start it sounds a siren now and then (an
/// ambulance on even levels, police on odd ones).
class AudioManager : public eng::Behaviour {
public:
    /// The latest hub to wake.
    static AudioManager* ins;

    std::shared_ptr<eng::AudioClip> thunderSound;
    eng::Ref<eng::AudioSource> vfxAudioSource;
    eng::Ref<eng::AudioSource> MusicAudioSource;
    SoundsData* EnvironmentalSounds = nullptr;
    AmbulanceSoundData* _ambulanceSounds = nullptr;
    PoliceSoundData* _policeSounds = nullptr;

    void BTNHorn(std::shared_ptr<eng::AudioClip> clip);
    void BTNAnnoucement(std::shared_ptr<eng::AudioClip> clip);
    void PoliceOrAmbulanceSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine IEPlayAudioWithDelay(std::shared_ptr<eng::AudioClip> clip, float delay,
                                      float volume);
};

/// Pitches a vehicle's engine sound with its speed: m/s clamped to minPitch..1.1.
class MyCarSound : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> audioSource;
    float minPitch = 0.05f;
    float pitchFromCar = 0;
    eng::Ref<eng::Rigidbody> rb;

    void Start() override;
    void Update() override;
};
