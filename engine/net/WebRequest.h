#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace eng::net {

/// How a text request ended. Only `Completed` carries a reply from the server; the status code
/// then says whether the server was happy with the request.
enum class WebResult {
    Completed,        // the server answered (any status code)
    ConnectionError,  // no connection, refused, reset, DNS failure
    TimedOut,         // no complete answer within the time limit
    TooLarge,         // the body passed the size cap
    Refused,          // not an http(s) address; never sent
    Cancelled,        // the client shut down first
};

struct WebReply {
    WebResult result = WebResult::ConnectionError;
    long status = 0;  // HTTP status code of the last answer; 0 when none came
    std::string body;
    std::string error;  // a readable reason when result is not Completed

    /// A completed reply with a 2xx status: the only kind whose body is the resource.
    bool Succeeded() const {
        return result == WebResult::Completed && status >= 200 && status < 300;
    }
};

struct WebLimits {
    double timeoutSeconds = 10;
    std::size_t maxBodyBytes = 1u << 20;
    long maxRedirects = 3;
};

/// Text GET requests on one worker thread. Completions are queued and handed back, in the order
/// they finished, only by Poll() on the calling (main) thread — never inside Get(). As an engine
/// system it polls once per frame at frame start.
class WebClient : public EngineSystem {
public:
    using Callback = std::function<void(const WebReply&)>;

    explicit WebClient(WebLimits limits = {});
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Queues a GET. An address that is not http(s) is refused without touching the network;
    /// the refusal still arrives through Poll(), like every result.
    void Get(std::string url, Callback done);
    /// Runs the callbacks of the finished requests.
    void Poll();
    /// Requests queued or running whose callback has not yet run.
    std::size_t Pending() const;

    void FrameStart() override { Poll(); }

    /// The client of the running engine, or null.
    static WebClient* Current();

private:
    struct Job {
        std::string url;
        Callback done;
        WebReply reply;
    };
    void Work();
    WebReply Fetch(const std::string& url) const;

    WebLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> todo_;
    std::vector<Job> finished_;
    std::size_t pending_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

const char* ToString(WebResult result);

}  // namespace eng::net
