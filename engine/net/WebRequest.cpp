#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include "engine/core/Application.h"

namespace eng::net {

namespace {
struct Sink {
    std::string* body;
    std::size_t limit;
    bool tooBig = false;
};

// Accepts a body of exactly `limit` bytes and stops at the first chunk that would pass it. Curl
// reports the short write as a plain write error, so `tooBig` is what lets Fetch() tell this case
// apart.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->tooBig = true;
        return 0;  // a short write makes curl stop the transfer
    }
    sink->body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Lets the destructor end a transfer that would otherwise run to its timeout.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
}  // namespace

const char* ToString(WebResult result) {
    switch (result) {
        case WebResult::Completed:
            return "completed";
        case WebResult::ConnectionError:
            return "connection error";
        case WebResult::TimedOut:
            return "timed out";
        case WebResult::TooLarge:
            return "too large";
        case WebResult::Refused:
            return "refused";
        case WebResult::Cancelled:
            return "cancelled";
    }
    return "?";
}

WebClient::WebClient(WebLimits limits) : limits_(limits) {
    // The static local makes later clients reuse the first initialisation, even when clients are
    // built on different threads.
    static CurlGlobal global;  // once per process, before the first worker starts
    worker_ = std::thread([this] { Work(); });
}

WebClient::~WebClient() {
    {
        // The flag is atomic for Progress(), but it is still set under the lock: otherwise the
        // worker could test it, miss the notify and then sleep for good, and join() would hang.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

WebClient* WebClient::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<WebClient>() : nullptr;
}

void WebClient::Get(std::string url, Callback done) {
    std::lock_guard lock(mutex_);
    ++pending_;
    Job job{std::move(url), std::move(done), {}};
    if (!IsWebLink(job.url)) {
        // A refused job skips the worker and goes straight to `finished_`, so it can be delivered
        // ahead of requests queued earlier.
        job.reply = {WebResult::Refused, 0, "", "not an http(s) address: '" + job.url + "'"};
        finished_.push_back(std::move(job));
        return;
    }
    todo_.push_back(std::move(job));
    wake_.notify_one();
}

void WebClient::Poll() {
    std::vector<Job> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets callbacks run unlocked, so a callback may call Get() without
        // a deadlock. A job that finishes meanwhile waits for the next Poll().
        ready.swap(finished_);
    }
    for (Job& job : ready) {
        if (job.done) job.done(job.reply);
        std::lock_guard lock(mutex_);
        // Counted down after the callback, so Pending() still includes a request while its own
        // callback runs.
        --pending_;
    }
}

std::size_t WebClient::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void WebClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            job = std::move(todo_.front());
            todo_.pop_front();
        }
        job.reply = Fetch(job.url);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }
}

WebReply WebClient::Fetch(const std::string& url) const {
    WebReply reply;
    Sink sink{&reply.body, limits_.maxBodyBytes};
    CURL* curl = curl_easy_init();
    if (!curl) return {WebResult::ConnectionError, 0, "", "cannot start a transfer"};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    // Curl takes whole milliseconds, so 10 seconds becomes 10000. Curl reads 0 as no time limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutSeconds * 1000));
    // Keeps curl from using signals for timeouts, which do not mix with a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Rejects a body whose announced length is over the cap before it is downloaded; Write()
    // covers bodies that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Curl calls the progress function only when this is 0; without it, shutdown could not
    // interrupt a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK) {
        reply.result = WebResult::Completed;
        return reply;
    }
    reply.body.clear();  // a partial body is never handed on
    reply.error = curl_easy_strerror(rc);
    if (sink.tooBig || rc == CURLE_FILESIZE_EXCEEDED)
        reply.result = WebResult::TooLarge;
    else if (rc == CURLE_OPERATION_TIMEDOUT)
        reply.result = WebResult::TimedOut;
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
        reply.result = WebResult::Cancelled;
    else
        reply.result = WebResult::ConnectionError;
    return reply;
}

}  // namespace eng::net
