/*
 * Requests three clips through ContentDelivery and keeps those that load; the three callbacks
 * differ in the index they pass to Store, which fills that clip before it raises the matching
 * flag.
 */
#include "game/audio/RadioSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "game/platform/ContentDelivery.h"

void RadioSounds::StartDownloadClips() {
    // Clips from an earlier run stay in place until a new one replaces them, so the flag, not the
    // pointer, tells whether this run delivered.
    clipsDownloaded.fill(false);
    // The callbacks capture this, so the object must outlive all three requests.
    ContentDelivery::Load(Radio0AR,
                          [this](bool ok, const std::string& p) { OnDownload_RadioClip0(ok, p); });
    ContentDelivery::Load(Radio1AR,
                          [this](bool ok, const std::string& p) { OnDownload_RadioClip1(ok, p); });
    ContentDelivery::Load(Radio2AR,
                          [this](bool ok, const std::string& p) { OnDownload_RadioClip2(ok, p); });
}

void RadioSounds::OnDownload_RadioClip0(bool ok, const std::string& path) {
    Store(0, ok, path);
}
void RadioSounds::OnDownload_RadioClip1(bool ok, const std::string& path) {
    Store(1, ok, path);
}
void RadioSounds::OnDownload_RadioClip2(bool ok, const std::string& path) {
    Store(2, ok, path);
}

void RadioSounds::Store(int i, bool ok, const std::string& path) {
    if (!ok) return;  // the failure was logged where it happened; nothing changes here
    auto clip = eng::AudioClip::Load(path);
    if (!clip) {
        eng::log::Error("radio clip {} arrived but is not a sound file", i);
        return;
    }
    (i == 0 ? Radio0Clip : i == 1 ? Radio1Clip : Radio2Clip) = std::move(clip);
    clipsDownloaded[static_cast<size_t>(i)] = true;
}
