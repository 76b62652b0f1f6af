/*
 * Runs a clock of its own for each voice and mirrors it to an output source, so a voice advances
 * and ends on time even when no output source was free. EngineEnable registers with the
 * AudioSystem, which fills in device_ and registryIndex_; a negative index therefore marks a
 * source that cannot play yet. After that the system calls Advance once per frame to move the
 * voices, retire finished ones and push current settings to the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

void AudioSource::EngineEnable() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        log::Warn("audio source on {}: the engine has no AudioSystem, so it stays silent",
                  gameObject()->name());
        return;
    }
    system->Register(this);
    // The request is copied and cleared first, so it is used once, and together with playOnAwake
    // it still leads to a single Play.
    const bool asked = playWhenEnabled_;
    playWhenEnabled_ = false;
    if ((playOnAwake || asked) && clip) Play();
}

void AudioSource::EngineDisable() {
    // Stop has to come before Unregister, which clears the device_ that EndVoice needs to hand
    // output sources back.
    Stop();
    if (AudioSystem* system = AudioSystem::Current()) system->Unregister(this);
}

void AudioSource::StartVoice(Voice& voice, const std::shared_ptr<AudioClip>& what, double at) {
    EndVoice(voice);
    voice.clip = what;
    voice.time = at;
    voice.paused = false;
    if (!device_) return;
    voice.alSource = device_->AcquireSource();
    device_->Start(voice.alSource, *what, static_cast<float>(at));
}

void AudioSource::EndVoice(Voice& voice) {
    if (device_ && voice.alSource) device_->ReleaseSource(voice.alSource);
    voice.alSource = 0;
    voice.clip.reset();
    voice.time = 0;
    voice.paused = false;
}

void AudioSource::Play() {
    if (registryIndex_ < 0 && enabled() && gameObject() && gameObject()->activeInHierarchy() &&
        AudioSystem::Current()) {
        // Asked while its object is still being built (another component's Awake): play as
        // soon as the source wakes.
        playWhenEnabled_ = true;
        return;
    }
    if (registryIndex_ < 0) {
        log::Warn("audio source on {}: Play() on a disabled source is ignored; enable it first",
                  gameObject() ? gameObject()->name() : std::string("?"));
        return;
    }
    if (!clip) {
        EndVoice(main_);
        return;
    }
    StartVoice(main_, clip, 0);
    // Pushed now rather than at the next Advance, so the voice does not wait a frame for its gain,
    // pitch and loop flag.
    PushToOutput(main_, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (registryIndex_ < 0) {
        log::Warn("audio source on {}: PlayOneShot() on a disabled source is ignored",
                  gameObject() ? gameObject()->name() : std::string("?"));
        return;
    }
    if (!oneShot) return;
    Voice& voice = oneShots_.emplace_back();
    voice.oneShot = true;
    StartVoice(voice, oneShot, 0);
    // Set before PushToOutput, which reads it through VoiceGain. A negative scale becomes 0:
    // silent, yet still timed to its end.
    voice.volumeScale = std::max(0.0f, volumeScale);
    PushToOutput(voice, false);
}

void AudioSource::Pause() {
    auto pause = [this](Voice& v) {
        if (!v.clip || v.paused) return;
        v.paused = true;
        if (device_) device_->Pause(v.alSource);
    };
    pause(main_);
    for (Voice& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    auto resume = [this](Voice& v) {
        if (!v.clip || !v.paused) return;
        v.paused = false;
        // Restart the output at the tracked time, which SetTime may have moved while paused.
        if (device_) device_->Start(v.alSource, *v.clip, static_cast<float>(v.time));
    };
    resume(main_);
    for (Voice& v : oneShots_) resume(v);
}

void AudioSource::Stop() {
    playWhenEnabled_ = false;
    EndVoice(main_);
    // A Voice has no destructor that releases its output source, so each one is ended before the
    // list is cleared.
    for (Voice& v : oneShots_) EndVoice(v);
    oneShots_.clear();
}

void AudioSource::SetTime(float seconds) {
    if (!main_.clip) return;
    const double t =
        std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length()));
    main_.time = t;
    if (device_ && main_.alSource && !main_.paused)
        device_->Start(main_.alSource, *main_.clip, float(t));
}

bool AudioSource::AdvanceVoice(Voice& voice, double dt, bool looping) {
    if (!voice.clip) return false;
    if (voice.paused) return true;
    voice.time += dt * std::max(0.0f, pitch);
    const double length = voice.clip->length();
    if (voice.time < length) return true;
    if (looping && length > 0) {
        voice.time = std::fmod(voice.time, length);
        return true;
    }
    EndVoice(voice);
    return false;
}

void AudioSource::PushToOutput(const Voice& voice, bool looping) {
    if (!device_ || !voice.alSource) return;
    AudioDevice::VoiceParams params;
    params.gain = VoiceGain(voice);
    params.pitch = pitch;
    params.loop = looping;
    params.spatial = spatialBlend > 0;
    params.position = transform()->position();
    params.minDistance = minDistance;
    params.maxDistance = maxDistance;
    device_->Apply(voice.alSource, params);
}

void AudioSource::Advance(double dt) {
    if (AdvanceVoice(main_, dt, loop)) PushToOutput(main_, loop);
    // When AdvanceVoice returns false it has already given the output source back, so erasing the
    // entry loses nothing.
    std::erase_if(oneShots_, [&](Voice& v) {
        if (!AdvanceVoice(v, dt, false)) return true;
        PushToOutput(v, false);
        return false;
    });
}

}  // namespace eng
