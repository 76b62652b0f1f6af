#pragma once
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DestroyQueue.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace audiotest {

/// Writes a mono 16-bit WAV sine tone with libsndfile, as the sound script's clips are made.
inline void WriteSine(const std::string& path, float hz, float seconds, float amplitude,
                      int rate = 44100) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * float(i) / float(rate));
    sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
}

/// A headless engine with the mixer on the null output, a temp folder with a 0.5 s and a 1 s
/// tone, and one object carrying an AudioSource.
struct AudioWorld {
    test::Harness h;
    test::TempDir dir;
    eng::AudioSystem* audio = nullptr;
    std::shared_ptr<eng::AudioClip> shortTone;  // 0.5 s, 440 Hz
    std::shared_ptr<eng::AudioClip> longTone;   // 1 s, 440 Hz
    eng::GameObject* speaker = nullptr;
    eng::AudioSource* source = nullptr;

    explicit AudioWorld(bool playOnAwake = false) {
        eng::AudioListener::volume = 1;
        audio = &h.engine().AddSystem<eng::AudioSystem>(eng::AudioOutput::Null);
        WriteSine(dir.File("short.wav"), 440, 0.5f, 0.5f);
        WriteSine(dir.File("long.wav"), 440, 1.0f, 0.5f);
        shortTone = eng::AudioClip::Load(dir.File("short.wav"));
        longTone = eng::AudioClip::Load(dir.File("long.wav"));
        h.Build([&](eng::Scene& s) {
            speaker = s.CreateObject("Speaker");
            source = speaker->AddComponent<eng::AudioSource>();
            source->clip = longTone;
            source->playOnAwake = playOnAwake;
        });
    }
    ~AudioWorld() { eng::AudioListener::volume = 1; }

    std::vector<eng::AudioSystem::VoiceInfo> Playing() const {
        std::vector<eng::AudioSystem::VoiceInfo> out;
        for (auto& v : audio->Voices())
            if (!v.paused) out.push_back(v);
        return out;
    }
};

/// Root mean square of the left channel of interleaved stereo samples.
inline double Rms(const std::vector<float>& stereo) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

/// Frequency of the left channel from its rising zero crossings.
inline double Frequency(const std::vector<float>& stereo, int rate) {
    int rising = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0 && stereo[i] >= 0) ++rising;
    return rising / (double(stereo.size() / 2) / rate);
}

}  // namespace audiotest
