/*
 * Opens an OpenAL output and turns clips and voice settings into calls on it. The constructor
 * tries the sound card when allowed, then a loopback device that mixes only when Render asks; if
 * both fail, context_ stays null and the playback methods do nothing. A voice takes a source with
 * AcquireSource, is started and adjusted through Start and Apply, and goes back through
 * ReleaseSource. Sample data is uploaded once per clip and shared by its voices until ForgetClip
 * drops it.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
AudioDevice* g_current = nullptr;
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}
// OpenAL Soft mixes at most this many voices at once by default; stay below it.
constexpr int kMaxSources = 200;

/// False when this desktop plainly has no sound output (no sound card and no sound server, as
/// on CI machines), so we skip the sound-card drivers and the error lines they print.
bool MayHaveSpeakers() {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/snd", ec) && !fs::is_empty("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(run) / "pulse" / "native", ec)) return true;
        if (fs::exists(fs::path(run) / "pipewire-0", ec)) return true;
    }
    return false;
#else
    return true;
#endif
}
}  // namespace

// Devices form a chain: each remembers the one current before it and restores it on destruction,
// so nested devices must be destroyed in reverse order of creation.
AudioDevice::AudioDevice(AudioOutput output) : previous_(g_current) {
    g_current = this;
    const char* env = std::getenv("CITYBUS_AUDIO");
    // The environment wins over the argument, but only with exactly "null"; other values change
    // nothing.
    if (env && std::string_view(env) == "null") output = AudioOutput::Null;
    if (output == AudioOutput::Auto && MayHaveSpeakers() && OpenSpeakers()) return;
    if (OpenLoopback()) return;
    log::Warn("audio: no OpenAL output; sounds are tracked but not heard");
}

AudioDevice::~AudioDevice() {
    if (context_) {
        // Order matters: sources go before buffers, since OpenAL will not delete a buffer still
        // attached to a source, and both need the context current. The context is released before
        // it is destroyed, and the device closes last because it cannot close while it has
        // contexts.
        for (unsigned s : freeSources_) alDeleteSources(1, &s);
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
    g_current = previous_;
}

AudioDevice* AudioDevice::Current() {
    return g_current;
}

bool AudioDevice::OpenSpeakers() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    context_ = alcCreateContext(Dev(device_), nullptr);
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        if (context_) alcDestroyContext(Ctx(context_));
        alcCloseDevice(Dev(device_));
        // Both pointers return to null so that OpenLoopback starts afresh and the destructor does
        // not free them again.
        context_ = nullptr;
        device_ = nullptr;
        return false;
    }
    ALCint rate = 0;
    alcGetIntegerv(Dev(device_), ALC_FREQUENCY, 1, &rate);
    // A failed query leaves 0 here, and the default rate then stands.
    if (rate > 0) sampleRate_ = rate;
    log::Info("audio: playing on {}", alcGetString(Dev(device_), ALC_DEVICE_SPECIFIER));
    return true;
}

bool AudioDevice::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!open || !renderSamples_) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    // Key and value pairs ended by 0. Stereo float must match the buffer Render allocates, as the
    // mixer writes into it unchecked.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate_,
                                 0};
    context_ = alcCreateContext(Dev(device_), attributes);
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        if (context_) alcDestroyContext(Ctx(context_));
        alcCloseDevice(Dev(device_));
        context_ = nullptr;
        device_ = nullptr;
        return false;
    }
    loopback_ = true;
    return true;
}

unsigned AudioDevice::AcquireSource() {
    if (!context_) return 0;
    // Reuse leaves sourcesMade_ alone, since it counts sources generated, not those in use. With
    // 200 made and 3 released, three more calls succeed and the fourth returns 0.
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (sourcesMade_ >= kMaxSources) return 0;
    ALuint s = 0;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourcesMade_;
    return s;
}

void AudioDevice::ReleaseSource(unsigned source) {
    if (!context_ || source == 0) return;
    alSourceStop(source);
    // Detaching lets ForgetClip delete the buffer later. The stop comes first because OpenAL
    // rejects a buffer change on a playing or paused source.
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    // The key is the clip's address, so a dying clip must be forgotten before another can occupy
    // the same address.
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 88200 16-bit samples give 176400.
    alBufferData(buffer, format, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.sampleRate());
    // Covers both generating and filling the buffer. A failure is not cached, so the next request
    // for this clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        log::Error("audio clip {}: the output refused its samples", clip.name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[&clip] = buffer;
    return buffer;
}

void AudioDevice::Prepare(const AudioClip& clip) {
    // BufferFor does not check for a context itself, so its callers must.
    if (context_ && clip.frames() > 0) BufferFor(clip);
}

void AudioDevice::ForgetClip(const AudioClip* clip) {
    auto it = buffers_.find(clip);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

void AudioDevice::Start(unsigned source, const AudioClip& clip, float offset) {
    if (!context_ || source == 0 || clip.frames() == 0) return;
    const unsigned buffer = BufferFor(clip);
    if (buffer == 0) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // The offset applies to the attached buffer, so it follows the attachment, and it precedes
    // play so that the sound begins there.
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
}

void AudioDevice::Pause(unsigned source) {
    if (context_ && source) alSourcePause(source);
}

void AudioDevice::Apply(unsigned source, const VoiceParams& v) {
    if (!context_ || source == 0) return;
    alSourcef(source, AL_GAIN, v.gain);
    // OpenAL refuses a pitch of 0; AudioSource::VoiceGain is 0 for such a voice.
    alSourcef(source, AL_PITCH, v.pitch > 0.001f ? v.pitch : 0.001f);
    alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice is placed relative to the listener at offset zero, so moving the ears
    // never changes its loudness.
    alSourcei(source, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
    alSourcef(source, AL_REFERENCE_DISTANCE, v.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, v.maxDistance);
    // Our space is left-handed, OpenAL's right-handed: flip Z.
    const Vec3 p = v.spatial ? Vec3(v.position.x, v.position.y, -v.position.z) : Vec3(0);
    alSource3f(source, AL_POSITION, p.x, p.y, p.z);
}

void AudioDevice::SetListener(float gain, Vec3 position, Vec3 forward, Vec3 up) {
    if (!context_) return;
    alListenerf(AL_GAIN, gain);
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Forward then up, with Z flipped as for positions: our forward (0, 0, 1) becomes (0, 0, -1).
    const float orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<float> AudioDevice::Render(int frames) {
    if (!canRender() || frames <= 0) return {};
    // Two floats per frame, so 512 frames need 1024. Each call also moves the loopback's playback
    // on by that many frames.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), out.data(), frames);
    return out;
}

}  // namespace eng
