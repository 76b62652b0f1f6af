/*
 * Plays button effects and a repeating siren through one effects source, and ties an engine
 * sound's pitch to speed. Awake publishes the hub and finds the sound data that Start then needs
 * to choose a siren by level. The siren runs as a routine whose handle is kept in that shared
 * data.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAssets.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundsData.h"
#include "game/core/LevelDataContainer.h"

AudioManager* AudioManager::ins = nullptr;

void AudioManager::Awake() {
    ins = this;
    // Falls back to the shared asset only if the scene assigned none.
    if (!EnvironmentalSounds) EnvironmentalSounds = &eng::DataAssets::Get<SoundsData>();
}

void AudioManager::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void AudioManager::Start() {
    PoliceOrAmbulanceSound();
}

void AudioManager::BTNHorn(std::shared_ptr<eng::AudioClip> clip) {
    if (vfxAudioSource && clip) vfxAudioSource->PlayOneShot(std::move(clip), 1.0f);
}

void AudioManager::BTNAnnoucement(std::shared_ptr<eng::AudioClip> clip) {
    if (vfxAudioSource && clip) vfxAudioSource->PlayOneShot(std::move(clip), 1.0f);
}

void AudioManager::PoliceOrAmbulanceSound() {
    // The level controller reads the same hand-over asset.
    const int level = eng::DataAssets::Get<LevelDataContainer>().selectedLevel;
    if (!EnvironmentalSounds) return;
    // The handle lives in the data asset across scenes; a sequence of an unloaded scene no longer
    // runs, so the new scene starts its own.
    auto start = [this](eng::RoutineHandle& handle, const std::shared_ptr<eng::AudioClip>& clip,
                        float delay, float volume) {
        if (IsRoutineRunning(handle) || !clip) return;
        // The wait is measured from one start to the next. A 10 s clip with a delay of 5 gives 5 +
        // 10 - 2 = 13 s, so 3 s of silence; a delay below 2 makes the plays overlap.
        handle = StartRoutine(IEPlayAudioWithDelay(clip, delay + clip->length() - 2.0f, volume));
    };
    // Level 3 gets police, level 4 an ambulance, and level 0 counts as even.
    if (level % 2 == 1) {
        PoliceSoundData& p = EnvironmentalSounds->_policeSoundData;
        _policeSounds = &p;
        start(p.routine, p.PoliceSound, p.PoliceSoundDelay, p.volume);
    } else {
        AmbulanceSoundData& a = EnvironmentalSounds->_ambulanceSoundData;
        _ambulanceSounds = &a;
        start(a.routine, a.AmbulanceSound, a.AmbulanceSoundDelay, a.volume);
    }
}

// The clip is taken by value so the suspended routine keeps it alive. With a wait of 13 s it
// sounds at about 15, 28 and 41 s.
eng::Routine AudioManager::IEPlayAudioWithDelay(std::shared_ptr<eng::AudioClip> clip, float delay,
                                                float volume) {
    co_await eng::WaitForSeconds{15};
    if (vfxAudioSource) vfxAudioSource->PlayOneShot(clip, volume);
    co_await eng::WaitForSeconds{delay};
    for (;;) {
        if (vfxAudioSource) vfxAudioSource->PlayOneShot(clip, volume);
        // Yields a frame on every pass, whatever the delay, so the endless loop cannot hold up the
        // game.
        co_await eng::NextFrame{};
        co_await eng::WaitForSeconds{delay};
    }
}

void MyCarSound::Start() {
    if (audioSource) audioSource->pitch = minPitch;
}

void MyCarSound::Update() {
    if (!rb || !audioSource) return;
    // With the default minimum, standing still gives 0.05, 0.6 m/s gives 0.6 and 20 m/s gives 1.1.
    // minPitch must not exceed 1.1, because std::clamp requires ordered bounds.
    pitchFromCar = std::clamp(glm::length(rb->velocity()), minPitch, 1.1f);
    audioSource->pitch = pitchFromCar;
}
