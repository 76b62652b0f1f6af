#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class AudioClip;

/// Where the mixed sound goes. Auto tries the sound card and falls back to Null; Null renders only
/// on request (tests), and the game runs the same with it.
enum class AudioOutput { Auto, Null };

/// The OpenAL output: the sound card, or OpenAL Soft's loopback device as the null output. With
/// neither (no OpenAL at all) every call is a safe no-op. One exists at a time, owned by the
/// AudioSystem; sources reach it through AudioSystem, clips through Current().
class AudioDevice {
public:
    /// The environment variable CITYBUS_AUDIO=null forces the null output.
    explicit AudioDevice(AudioOutput output);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The open output, or null outside an AudioSystem's lifetime.
    static AudioDevice* Current();

    /// True when sound reaches a sound card.
    bool speakers() const { return context_ && !loopback_; }
    /// True when mixed samples can be rendered into a buffer with Render().
    bool canRender() const { return context_ && loopback_; }
    int sampleRate() const { return sampleRate_; }

    /// An OpenAL source name, or 0 when none is available (no device, or all in use).
    unsigned AcquireSource();
    /// Stops `source` and keeps it for the next AcquireSource.
    void ReleaseSource(unsigned source);
    /// Starts `clip` on `source` from `offset` seconds.
    void Start(unsigned source, const AudioClip& clip, float offset);
    void Pause(unsigned source);
    /// What a voice sounds like this frame.
    struct VoiceParams {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool spatial = false;  // positioned in the world, else straight to both ears
        Vec3 position{0};
        float minDistance = 1;    // metres of full volume
        float maxDistance = 500;  // metres beyond which it gets no quieter
    };
    void Apply(unsigned source, const VoiceParams& params);
    /// Master gain and the ears' pose, in our left-handed world space.
    void SetListener(float gain, Vec3 position, Vec3 forward, Vec3 up);
    /// Copies `clip` into the output now rather than at its first play.
    void Prepare(const AudioClip& clip);
    /// Drops the device buffer made for `clip` (called when the clip dies).
    void ForgetClip(const AudioClip* clip);

    /// Mixes `frames` stereo frames of what plays now (loopback only; empty otherwise),
    /// interleaved left/right, full scale 1.0.
    std::vector<float> Render(int frames);

private:
    bool OpenSpeakers();
    bool OpenLoopback();
    unsigned BufferFor(const AudioClip& clip);

    // OpenAL's ALCdevice / ALCcontext, kept opaque so users of this header need no OpenAL.
    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    int sampleRate_ = 44100;
    std::vector<unsigned> freeSources_;
    int sourcesMade_ = 0;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT, looked up at open
    AudioDevice* previous_ = nullptr;
};

}  // namespace eng
