#pragma once
#include <array>
#include <memory>
#include <string>

namespace eng {
class AudioClip;
}

/// Three radio clips fetched through content delivery (a data asset). References are content
/// paths or http(s) addresses; a failed fetch leaves its flag false.
class RadioSounds {
public:
    std::string Radio0AR = "audio/radio_0.ogg";
    std::string Radio1AR = "audio/radio_1.ogg";
    std::string Radio2AR = "audio/radio_2.ogg";
    std::shared_ptr<eng::AudioClip> Radio0Clip, Radio1Clip, Radio2Clip;
    std::array<bool, 3> clipsDownloaded{};

    /// Clears the flags and requests the three clips; completions arrive in later frames.
    void StartDownloadClips();
    void OnDownload_RadioClip0(bool ok, const std::string& path);
    void OnDownload_RadioClip1(bool ok, const std::string& path);
    void OnDownload_RadioClip2(bool ok, const std::string& path);

private:
    void Store(int i, bool ok, const std::string& path);
};
