#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace eng {

/// The mixer: owns the output device, keeps every enabled AudioSource moving once per frame
/// (FrameEnd, real time) and answers what is playing. Add it to the engine once, before scenes
/// load: Engine::AddSystem<AudioSystem>(AudioOutput::Auto).
class AudioSystem : public EngineSystem {
public:
    /// Opens the output at once; see AudioDevice for what Auto and Null pick.
    explicit AudioSystem(AudioOutput output = AudioOutput::Auto);
    ~AudioSystem() override;

    /// The running engine's audio system, or null when it has none.
    static AudioSystem* Current();

    void FrameEnd() override;

    AudioDevice& device() { return *device_; }

    /// One voice that is playing or paused, as the output hears it.
    struct VoiceInfo {
        const AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        float gain = 0;  ///< source volume x one-shot scale x listener volume; 0 when muted
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        float time = 0;  ///< seconds into the clip
    };
    /// Every voice of every enabled source, in registration order (main clip before one-shots).
    std::vector<VoiceInfo> Voices() const;
    /// Renders `frames` stereo frames of the current mix (null output only; see AudioDevice).
    std::vector<float> Render(int frames) { return device_->Render(frames); }

    /// Called by AudioSource when it is enabled and disabled; not for game code.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    void UpdateListener();

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    double lastRealtime_ = -1;
};

}  // namespace eng
