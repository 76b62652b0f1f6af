#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pkg::content {

/// What a load produced: on success a file on this device holding the asset (inside the
/// content folder, or the download cache), else the reason it failed.
struct LoadResult {
    bool ok = false;
    std::string path;
    std::string error;
};

/// Loads referenced assets without blocking the frame: a reference is either a path inside the
/// content folder ("audio/radio_0.ogg") or an http(s) address. Work happens on a worker thread;
/// completions are handed back, in order, on the thread that calls Poll() (the main thread).
class ContentLoader {
public:
    /// `contentRoot`: the local content folder; `cacheDir`: where downloads are written.
    ContentLoader(std::string contentRoot, std::string cacheDir);
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    using Callback = std::function<void(const LoadResult&)>;
    /// Queues a load. A reference that is neither a safe relative path nor an http(s) address
    /// fails (delivered by the next Poll, like every result), and so does a path whose real
    /// location, symbolic links resolved, is outside the content folder.
    void Load(std::string reference, Callback done);
    /// Runs the callbacks of finished loads. Call once per frame.
    void Poll();
    size_t Pending() const;

    /// Largest download accepted, in bytes.
    size_t maxDownloadBytes = 64u << 20;
    /// Seconds before a download gives up.
    long timeoutSeconds = 20;

private:
    struct Job {
        std::string reference;
        Callback done;
        LoadResult result;
    };
    void Work();
    LoadResult Fetch(const std::string& reference) const;
    LoadResult Download(const std::string& url) const;

    std::string root_, cache_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> todo_;
    std::vector<Job> done_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

/// True for a relative path that stays inside its folder: no leading '/', no "..", no
/// backslashes, no empty parts and no control characters.
bool IsSafeRelativePath(std::string_view path);
/// True for an address the loader downloads: the game's one link rule, eng::IsWebLink.
bool IsHttpAddress(std::string_view reference);
/// True when `file` really lies inside the folder `root` once every symbolic link in both is
/// resolved (both must exist).
bool StaysInside(const std::string& root, const std::string& file);

}  // namespace pkg::content
