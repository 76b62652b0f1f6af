/*
 * Drives the registered sources from the end of each frame and owns the device they play through.
 * Register lends a source the device pointer and records its slot in sources_; Unregister takes
 * both back. The list holds plain pointers, so a source has to unregister before it dies. FrameEnd
 * sets the listener first, then advances the sources by elapsed real time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"

namespace eng {

AudioSystem::AudioSystem(AudioOutput output) : device_(std::make_unique<AudioDevice>(output)) {
    if (Engine* engine = Engine::TryCurrent()) lastRealtime_ = engine->time().realtimeSinceStartup;
}

AudioSystem::~AudioSystem() {
    // Sources still registered (objects kept across loads) let go of their output voices first.
    for (AudioSource* source : sources_) {
        // Stop releases voices through device_, so the pointer is cleared only afterwards.
        source->Stop();
        source->device_ = nullptr;
        source->registryIndex_ = -1;
    }
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Register(AudioSource* source) {
    if (source->registryIndex_ >= 0) return;
    source->registryIndex_ = static_cast<int>(sources_.size());
    source->device_ = device_.get();
    sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    const int index = source->registryIndex_;
    if (index < 0) return;
    // Keep registration order (the voice list reads in it), so erase rather than swap.
    sources_.erase(sources_.begin() + index);
    // Entries behind the gap moved down one, so their stored indices must follow: after removing
    // index 1 of four, the old 2 and 3 become 1 and 2.
    for (size_t i = static_cast<size_t>(index); i < sources_.size(); ++i)
        sources_[i]->registryIndex_ = static_cast<int>(i);
    source->registryIndex_ = -1;
    source->device_ = nullptr;
}

void AudioSystem::UpdateListener() {
    if (AudioListener* listener = AudioListener::Current()) {
        const Transform* t = listener->transform();
        device_->SetListener(AudioListener::volume, t->position(), t->forward(), t->up());
    } else {
        device_->SetListener(AudioListener::volume, Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    }
}

void AudioSystem::FrameEnd() {
    const double now = Engine::Current().time().realtimeSinceStartup;
    // A negative lastRealtime_ means no time has been recorded yet, so the first step is 0 instead
    // of the whole time since startup.
    const double dt = lastRealtime_ < 0 ? 0.0 : now - lastRealtime_;
    lastRealtime_ = now;
    UpdateListener();
    // A source may not be destroyed from Advance (it calls no behaviour code), so walk by index.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices() const {
    std::vector<VoiceInfo> out;
    auto add = [&](const AudioSource& s, const AudioSource::Voice& v, bool looping) {
        if (!v.clip) return;
        // The listener volume is multiplied in here because VoiceGain leaves it out; the device
        // gets it separately through SetListener.
        out.push_back({&s, v.clip, s.VoiceGain(v) * AudioListener::volume, s.pitch, looping,
                       v.oneShot, v.paused, static_cast<float>(v.time)});
    };
    for (const AudioSource* s : sources_) {
        add(*s, s->mainVoice(), s->loop);
        for (const auto& v : s->oneShots()) add(*s, v, false);
    }
    return out;
}

}  // namespace eng
