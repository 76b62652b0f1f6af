#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Decoded sound: 16-bit PCM samples (mono or stereo) held in memory. Shared between the sources
/// that play it; the mixer uploads it to the output device on first use.
class AudioClip {
public:
    /// Decodes a WAV or OGG file. Returns null (with a log line naming the file) when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip from samples already in memory (interleaved when `channels` is 2).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    /// Seconds at pitch 1.
    float length() const { return sampleRate_ > 0 ? float(frames_) / float(sampleRate_) : 0.0f; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    AudioClip() = default;
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_ = 0;
    int channels_ = 1;
    int64_t frames_ = 0;
};

}  // namespace eng
