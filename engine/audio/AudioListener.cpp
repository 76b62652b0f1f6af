/*
 * Tracks the ears in use: enabling a listener takes the slot over, and disabling clears it only
 * while held.
 */
#include "engine/audio/AudioListener.h"

namespace eng {

float AudioListener::volume = 1.0f;
Ref<AudioListener> AudioListener::current_;

AudioListener* AudioListener::Current() {
    return current_.Get();
}

void AudioListener::EngineEnable() {
    current_ = this;
}

void AudioListener::EngineDisable() {
    if (current_.Get() == this) current_ = nullptr;
}

}  // namespace eng
