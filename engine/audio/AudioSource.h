#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioDevice;

/// Plays clips from a game object: one main clip (Play / Pause / Stop, may loop) plus any number
/// of overlapping one-shots. Disabling the source, or deactivating its object, silences it.
/// Playback runs in real time: pausing the game does not pause sounds (the game does that).
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  ///< 0..1, also scales the one-shots
    float pitch = 1;   ///< playback rate: 2 plays twice as fast and an octave higher
    bool loop = false;
    bool mute = false;  ///< keeps playing, silently
    bool playOnAwake = true;
    float spatialBlend = 0;  ///< 0 plays straight to both ears; above 0 it sounds from the object
    float minDistance = 1;
    float maxDistance = 500;

    /// Plays `clip` from the start. Refused, with a log line, while the source is disabled;
    /// asked while its object is still being built, it plays once the source wakes.
    void Play();
    /// Pauses the main clip and the one-shots; UnPause resumes them where they were.
    void Pause();
    void UnPause();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Plays `oneShot` once over whatever plays, at volume * volumeScale; it retires by itself.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    /// True while the main clip plays (not paused, not finished).
    bool isPlaying() const { return main_.clip && !main_.paused; }
    /// Seconds into the main clip.
    float time() const { return static_cast<float>(main_.time); }
    /// Jumps the main clip to `seconds` (clamped to its length); nothing when it is not playing.
    void SetTime(float seconds);

    /// One clip being played by this source.
    struct Voice {
        std::shared_ptr<AudioClip> clip;  // null: nothing plays
        float volumeScale = 1;
        double time = 0;
        bool paused = false;
        bool oneShot = false;
        unsigned alSource = 0;
    };
    const Voice& mainVoice() const { return main_; }
    const std::vector<Voice>& oneShots() const { return oneShots_; }
    /// Gain the output gets for a voice: 0 when muted or at pitch 0 (it stands still), else
    /// volume * volumeScale (the listener volume comes on top).
    float VoiceGain(const Voice& voice) const {
        return mute || pitch <= 0 ? 0.0f : volume * voice.volumeScale;
    }

    /// Called by the AudioSystem once per frame: advances the voices by `dt` real seconds,
    /// retires finished ones and passes the current settings to the output.
    void Advance(double dt);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    void StartVoice(Voice& voice, const std::shared_ptr<AudioClip>& what, double at);
    void EndVoice(Voice& voice);
    /// Moves a voice on; returns false once it has finished.
    bool AdvanceVoice(Voice& voice, double dt, bool looping);
    void PushToOutput(const Voice& voice, bool looping);

    Voice main_;
    std::vector<Voice> oneShots_;
    AudioDevice* device_ = nullptr;  // set while registered with the audio system
    bool playWhenEnabled_ = false;
    int registryIndex_ = -1;
    friend class AudioSystem;
};

}  // namespace eng
