/*
 * Turns asset references into files on this device, using one background thread. Load queues a job
 * under mutex_ and wakes the worker, which runs Fetch without the lock and parks the result in
 * done_ until Poll hands it to its callback. Fetch sends http(s) addresses to Download, which
 * writes into the cache folder; other references are checked first as text, then by where they
 * really lead. One worker takes jobs from the front of the queue, so results keep the order of the
 * requests.
 */
#include "packages/content/ContentLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/core/UrlRule.h"

namespace pkg::content {

namespace fs = std::filesystem;

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The <= gives a trailing slash one more turn: for "a/" start reaches 2, the size, the last
    // part is empty and the path is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // Unsigned, because iscntrl is undefined for the negative values a plain char can hold.
    for (unsigned char c : path)
        if (c == '\\' || c == ':' || std::iscntrl(c)) return false;
    return true;
}

bool IsHttpAddress(std::string_view reference) {
    return eng::IsWebLink(reference);
}

bool StaysInside(const std::string& root, const std::string& file) {
    // The text of the reference is checked above; this checks where it really leads, so a
    // symbolic link inside the content folder cannot reach a file outside it.
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    // Compares whole path components, not characters, so "/data/content2/x" does not count as
    // inside "/data/content".
    const auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    // The second test refuses the root folder itself.
    return rootEnd == realRoot.end() && fileAt != real.end();
}

// worker_ is declared last in the class, so the mutex, queues and flag it uses exist before the
// thread starts. Keep it last.
ContentLoader::ContentLoader(std::string contentRoot, std::string cacheDir)
    : root_(std::move(contentRoot)), cache_(std::move(cacheDir)), worker_([this] { Work(); }) {}

// Jobs still queued, and results not yet polled, are dropped without their callbacks. A fetch
// already running is finished first, so the join can last as long as a download.
ContentLoader::~ContentLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ContentLoader::Load(std::string reference, Callback done) {
    {
        std::lock_guard lock(mutex_);
        todo_.push_back({std::move(reference), std::move(done), {}});
        // Counts a job until Poll collects it, so queued, running and finished loads are all
        // included.
        ++pending_;
    }
    wake_.notify_one();
}

size_t ContentLoader::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void ContentLoader::Poll() {
    std::vector<Job> finished;
    {
        std::lock_guard lock(mutex_);
        // Taking the batch out lets callbacks run unlocked; one that calls Load or Pending would
        // otherwise deadlock on mutex_.
        finished.swap(done_);
        pending_ -= finished.size();
    }
    for (Job& j : finished)
        if (j.done) j.done(j.result);
}

void ContentLoader::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition covers spurious wake-ups and jobs queued while the worker was busy,
            // whose notification nobody was waiting for.
            wake_.wait(lock, [&] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            job = std::move(todo_.front());
            todo_.pop_front();
        }
        // Runs without the lock, so Load and Poll do not wait for a slow download.
        job.result = Fetch(job.reference);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(job));
    }
}

LoadResult ContentLoader::Fetch(const std::string& reference) const {
    if (IsHttpAddress(reference)) return Download(reference);
    if (!IsSafeRelativePath(reference))
        return {false, "",
                "refused '" + reference +
                    "': not a path inside the content folder or an http(s) address"};
    const fs::path file = fs::path(root_) / reference;
    std::error_code ec;
    // Comes before StaysInside, which also returns false for a missing file and would give the
    // wrong reason.
    if (!fs::is_regular_file(file, ec)) return {false, "", "no content at '" + reference + "'"};
    if (!StaysInside(root_, file.string()))
        return {false, "", "refused '" + reference + "': it leads outside the content folder"};
    return {true, file.string(), ""};
}

namespace {
struct Sink {
    std::FILE* file;
    size_t written = 0;
    size_t limit;
    bool tooBig = false;
};
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Tested before writing, so the file never exceeds the limit; a total exactly equal to it is
    // accepted.
    if (sink->written + n > sink->limit) {
        sink->tooBig = true;
        return 0;  // stops the transfer
    }
    sink->written += n;
    return std::fwrite(data, 1, n, sink->file);
}
}  // namespace

// Writes to a ".part" file and renames it only after a complete transfer, so a failed download
// leaves an earlier file for the same address untouched.
LoadResult ContentLoader::Download(const std::string& url) const {
    std::error_code ec;
    fs::create_directories(cache_, ec);
    // The cache file is named after the address's hash, never after text from the address.
    const fs::path file =
        fs::path(cache_) / ("download-" + std::to_string(std::hash<std::string>{}(url)));
    const fs::path partial = file.string() + ".part";
    Sink sink{std::fopen(partial.c_str(), "wb"), 0, maxDownloadBytes};
    if (!sink.file) return {false, "", "cannot write the download cache in " + cache_};
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The address test in Fetch sees only the first address, so redirects need their own limit.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    // Keeps curl from using signals for timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without this a 404 page would count as a success and be kept as the asset.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Closing flushes buffered data, so it has to precede the rename.
    std::fclose(sink.file);
    if (rc != CURLE_OK) {
        fs::remove(partial, ec);
        // curl reports only a write error when Write stops the transfer; the flag tells the size
        // limit from a full disk.
        if (sink.tooBig) return {false, "", "download of " + url + " is larger than allowed"};
        return {false, "",
                "download of " + url + " failed: " + curl_easy_strerror(rc) +
                    (status ? " (HTTP " + std::to_string(status) + ")" : "")};
    }
    fs::rename(partial, file, ec);
    if (ec) return {false, "", "cannot keep the download of " + url + ": " + ec.message()};
    return {true, file.string(), ""};
}

}  // namespace pkg::content
