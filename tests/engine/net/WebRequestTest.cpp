/*
 * Runs the web client against an HTTP server on the loopback address, inside the test process, and
 * checks how each outcome is reported. Get starts a request and its callback comes later, out of
 * Poll, so the helpers poll until nothing is pending. Each server is declared before the client or
 * engine that uses it and therefore outlives it.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"

namespace {

using eng::net::WebClient;
using eng::net::WebLimits;
using eng::net::WebReply;
using eng::net::WebResult;

/// A loopback server with the answers the client must tell apart.
class LoopbackServer {
public:
    // Registers the routes, binds, and only then starts the listening thread, so the port is known
    // before anyone can ask for a Url. The final wait returns once the server is running, so a
    // test can send its first request straight away.
    LoopbackServer() {
        server_.set_tcp_nodelay(true);
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"Banner\":true}", "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three times the 0.5 s limit of the status test, yet short enough not to hold up the
            // server's own shutdown for long.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 65536 bytes, against a limit of 1024 in the status test.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server_.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hop");  // a loop: only the redirect limit ends it
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // The thread sits in listen_after_bind until the server is stopped, so joining first would
        // block forever.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

/// Polls like a frame loop until the client has delivered everything (or ten seconds passed).
void Drain(WebClient& client) {
    // Running out of turns is not reported here. Callers have to check for themselves that their
    // callback ran.
    for (int i = 0; i < 1000 && client.Pending() > 0; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Turns the callback interface into a blocking call. The reply is copied out inside the callback.
// If none came, the test is marked as failed and a default reply is returned.
WebReply GetOne(WebClient& client, const std::string& url) {
    WebReply got;
    bool called = false;
    client.Get(url, [&](const WebReply& r) {
        got = r;
        called = true;
    });
    Drain(client);
    EXPECT_TRUE(called) << url;
    return got;
}

TEST(WebClient, TellsRepliesStatusCodesAndFailuresApart) {
    LoopbackServer server;
    // Each limit falls clearly between routes: 0.5 s against a sleep of 1.5 s, 1024 bytes against
    // 65536, and three redirects against one for /moved and an endless loop for /hop.
    WebClient client(WebLimits{.timeoutSeconds = 0.5, .maxBodyBytes = 1024, .maxRedirects = 3});
    struct Case {
        std::string path;
        WebResult result;
        // Zero when no HTTP answer arrived in time. An oversized reply still has its 200, since
        // the status comes ahead of the body.
        long status;
        // Differs from a Completed result: a 404 or 500 is a completed exchange with a readable
        // body, but not a success.
        bool succeeded;
        std::string body;
    };
    const Case cases[] = {
        {"/ok", WebResult::Completed, 200, true, "{\"Banner\":true}"},
        {"/moved", WebResult::Completed, 200, true, "{\"Banner\":true}"},
        {"/missing", WebResult::Completed, 404, false, "not here"},
        {"/broken", WebResult::Completed, 500, false, "oops"},
        {"/slow", WebResult::TimedOut, 0, false, ""},
        {"/huge", WebResult::TooLarge, 200, false, ""},
    };
    for (const Case& c : cases) {
        const WebReply r = GetOne(client, server.Url(c.path));
        EXPECT_EQ(r.result, c.result) << c.path << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.Succeeded(), c.succeeded) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
    }
    const WebReply loop = GetOne(client, server.Url("/hop"));
    EXPECT_FALSE(loop.Succeeded());
    // Rules out Completed only, leaving open which failure a redirect loop is reported as.
    EXPECT_NE(loop.result, WebResult::Completed);
}

TEST(WebClient, RefusesEverySchemeButHttpWithoutTouchingTheNetwork) {
    WebClient client;
    // Besides other schemes the list holds malformed addresses: an empty string, https without a
    // host, a space in the path and a bare path.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://h/", "",
                            "https://", "http://host/a b", "/local/path"}) {
        // GetOne also demands a callback, so a refusal has to be delivered through Poll like any
        // other reply.
        const WebReply r = GetOne(client, url);
        EXPECT_EQ(r.result, WebResult::Refused) << url;
        EXPECT_FALSE(r.Succeeded()) << url;
    }
}

TEST(WebClient, CallbacksRunOnlyInsidePollOnThePollingThread) {
    LoopbackServer server;
    WebClient client;
    const auto mainThread = std::this_thread::get_id();
    // inPoll is true only while Poll is on the stack, so a callback run from anywhere else on this
    // thread would record false.
    bool inPoll = false, ranInPoll = false, ranOnMain = false;
    int calls = 0;
    client.Get(server.Url("/ok"), [&](const WebReply&) {
        ++calls;
        ranInPoll = inPoll;
        ranOnMain = std::this_thread::get_id() == mainThread;
    });
    // This one is refused without any network wait, which makes it the likeliest to call back too
    // early.
    client.Get("file:///x", [&](const WebReply&) { ++calls; });
    EXPECT_EQ(calls, 0) << "a refusal must not call back inside Get";
    // Long enough for the loopback request to finish, so a callback that did not wait for Poll
    // would show up in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(calls, 0) << "a finished request must wait for Poll";
    for (int i = 0; i < 500 && client.Pending() > 0; ++i) {
        inPoll = true;
        client.Poll();
        inPoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ranInPoll);
    EXPECT_TRUE(ranOnMain);
}

TEST(WebClient, ARefusedConnectionIsAConnectionError) {
    // Take a free port and close it again: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind choose a free one. getsockname then reads back which
    // it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    // sin_port is in network byte order and must be converted before it goes into the address
    // text.
    const int port = ntohs(addr.sin_port);
    ::close(probe);
    WebClient client;
    const WebReply r = GetOne(client, "http://127.0.0.1:" + std::to_string(port) + "/x");
    EXPECT_EQ(r.result, WebResult::ConnectionError) << r.error;
    EXPECT_EQ(r.status, 0);
}

TEST(WebClient, ShuttingDownDuringASlowRequestDoesNotWaitForItsTimeout) {
    LoopbackServer server;
    const auto start = std::chrono::steady_clock::now();
    {
        // The client dies at the end of this block with its request still in flight. The long
        // timeout makes a destructor that waited for it easy to notice.
        WebClient client(WebLimits{.timeoutSeconds = 30});
        client.Get(server.Url("/slow"), [](const WebReply&) { FAIL() << "must not run"; });
        // Gives the request time to reach the server, whose handler is then still asleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Five seconds lies well between the server's 1.5 s sleep and the 30 s timeout. The server is
    // still alive here, so joining its thread is not part of the measured time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(WebClient, AsAnEngineSystemItDeliversOncePerFrame) {
    LoopbackServer server;
    eng::Engine engine;
    auto& client = engine.AddSystem<WebClient>();
    EXPECT_EQ(WebClient::Current(), &client);
    WebReply got;
    client.Get(server.Url("/ok"), [&](const WebReply& r) { got = r; });
    // Nothing here calls Poll: the engine's frame has to do it, or the request stays pending and
    // the final check fails.
    for (int i = 0; i < 500 && client.Pending() > 0; ++i) {
        engine.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(got.Succeeded());
}

}  // namespace
