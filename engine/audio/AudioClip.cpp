#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        log::Error("audio clip {}: cannot open it ({})", path, sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
        log::Error(
            "audio clip {}: expected a mono or stereo clip with samples, found {} channels "
            "at {} Hz",
            path, info.channels, info.samplerate);
        sf_close(file);
        return nullptr;
    }
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    // The decoder may deliver fewer frames than the header announced; trimming keeps the unread
    // zeros from counting as sound.
    samples.resize(static_cast<size_t>(read) * info.channels);
    const std::string name = std::filesystem::path(path).stem().string();
    return FromSamples(name, std::move(samples), info.samplerate, info.channels);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    clip->frames_ = static_cast<int64_t>(samples.size()) / clip->channels_;
    clip->samples_ = std::move(samples);
    // Handed to the output now, while the scene loads: copying a long clip into the output on
    // its first play cost the frame of that play the better part of a millisecond.
    if (AudioDevice* device = AudioDevice::Current()) device->Prepare(*clip);
    return clip;
}

AudioClip::~AudioClip() {
    // The device keeps one buffer per clip it has played; free it with the clip.
    if (AudioDevice* device = AudioDevice::Current()) device->ForgetClip(this);
}

}  // namespace eng
