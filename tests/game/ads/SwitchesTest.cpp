// The remote format switches: only a completed 2xx reply with a valid record changes them, and a
// record that arrives after the first loads changes nothing in that run.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/game/ads/AdvertFixture.h"

namespace {

// Types are strict: 1, null or the text "true" in place of a boolean rejects the whole record,
// even when another member is valid. An empty object is accepted and reads as all four off, which
// differs from no record at all.
TEST(SwitchRecord, OnlyAnObjectOfBooleansIsARecord) {
    struct Case {
        const char* text;
        bool valid;
        SwitchRecord expect;
    };
    const Case cases[] = {
        {R"({"Banner":true,"Interstitial":false,"NativeAd":true,"RewardedAd":false})",
         true,
         {true, false, true, false}},
        {R"({"Banner":true})", true, {true, false, false, false}},  // missing members are false
        {R"({})", true, {}},
        {R"({"Banner":"true"})", false, {}},
        {R"({"Banner":1,"Interstitial":true})", false, {}},
        {R"({"Banner":null})", false, {}},
        {R"([true,true])", false, {}},
        {R"(true)", false, {}},
        {R"({"Banner":true)", false, {}},
        {"<html>404</html>", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto got = ParseSwitchRecord(c.text);
        // ASSERT ends the test on a mismatch, so the reads below are reached with a value present.
        // For rejected rows `expect` is unused.
        ASSERT_EQ(got.has_value(), c.valid) << c.text;
        if (!got) continue;
        EXPECT_EQ(got->Banner, c.expect.Banner) << c.text;
        EXPECT_EQ(got->Interstitial, c.expect.Interstitial) << c.text;
        EXPECT_EQ(got->NativeAd, c.expect.NativeAd) << c.text;
        EXPECT_EQ(got->RewardedAd, c.expect.RewardedAd) << c.text;
    }
}

/// Serves switch records on the loopback address.
class RecordServer {
public:
    RecordServer() {
        server_.set_tcp_nodelay(true);
        const std::string allOff =
            R"({"Banner":false,"Interstitial":false,"NativeAd":false,"RewardedAd":false})";
        const std::string allOn =
            R"({"Banner":true,"Interstitial":true,"NativeAd":true,"RewardedAd":true})";
        Serve("/off", 200, allOff);
        Serve("/on", 200, allOn);
        // The two error replies carry a valid all-off record, so the status is the one thing that
        // can keep it from being applied.
        Serve("/missing", 404, allOff);
        Serve("/broken", 500, allOff);
        Serve("/malformed", 200, R"({"Banner":false,)");
        Serve("/wrong-types", 200, R"({"Banner":"no","Interstitial":0})");
        // Leading spaces are legal JSON, so this would parse as a valid record. Its 256 KiB are
        // four times the rig's 64 KiB limit, and only the size makes it fail.
        Serve("/huge", 200, std::string(256 * 1024, ' ') + allOff);
        server_.Get("/stalled", [allOff](const httplib::Request&, httplib::Response& res) {
            // Half a second longer than the client's one-second timeout, so the valid record comes
            // too late to count.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(allOff, "application/json");
        });
        server_.Get("/late-on", [allOn](const httplib::Request&, httplib::Response& res) {
            // Inside the one-second timeout, so the reply is accepted, but long enough for a test
            // to run past the first loads before it arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content(allOn, "application/json");
        });
        // The system picks a free port, and binding before the thread starts means the port number
        // is known by the time Url is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RecordServer() {
        // Stopping comes first because the thread sits in listen_after_bind until then; joining
        // before that would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Serve(const std::string& path, int status, std::string body) {
        // Status and body are captured by copy because the handler runs long after this call has
        // returned.
        server_.Get(path, [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

/// A rig whose switches start on and are read from `url`; the web client gives up after 1 s and
/// takes at most 64 KiB.
struct SwitchRig : test::AdvertRig {
    // All four switches start at the same value, so one flag is enough to tell "unchanged" from
    // "changed". The web client is added in the engine callback, with limits small enough for a
    // test to exceed.
    explicit SwitchRig(const std::string& url, bool startOn = true)
        : AdvertRig(AdvertSettings{url, startOn, startOn, startOn, startOn}, {},
                    [](eng::Engine& e) {
                        e.AddSystem<eng::net::WebClient>(
                            eng::net::WebLimits{.timeoutSeconds = 1, .maxBodyBytes = 64 * 1024});
                    }) {}
    /// Frames of real time until the fetch has ended.
    bool Fetched() {
        // At most 400 rounds of 10 ms, about four seconds: well over the one-second timeout, so a
        // stalled request ends before this gives up and returns false.
        for (int i = 0; i < 400; ++i) {
            if (ads->ReadData->Finished()) return true;
            h.Step();
            // The reply travels over a real socket. Without the sleep the frames would rush by in
            // engine time while the server had hardly started to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool AnyOn() const {
        const ReadData& d = *ads->ReadData;
        return d.bannerOn || d.interstitialOn || d.nativeOn || d.rewardedOn;
    }
    bool AllOn() const {
        const ReadData& d = *ads->ReadData;
        return d.bannerOn && d.interstitialOn && d.nativeOn && d.rewardedOn;
    }
};

TEST(RemoteSwitches, OnlyACompletedSuccessfulValidReplyChangesThem) {
    RecordServer server;
    struct Case {
        const char* path;
        bool changes;
    };
    const Case cases[] = {
        {"/off", true},          {"/missing", false}, {"/broken", false},  {"/malformed", false},
        {"/wrong-types", false}, {"/huge", false},    {"/stalled", false},
    };
    for (const Case& c : cases) {
        SwitchRig rig(server.Url(c.path));
        ASSERT_TRUE(rig.Fetched()) << c.path;
        // The two checks together catch a partial change. If one switch of four went off, AnyOn
        // and AllOn would both be wrong for a row that expects all or nothing.
        EXPECT_EQ(!rig.AnyOn(), c.changes) << c.path;
        EXPECT_EQ(rig.AllOn(), !c.changes) << c.path << ": the starting values stay";
    }
}

TEST(RemoteSwitches, AnUnreachableOrRefusedAddressKeepsTheStartingValues) {
    // One address has a scheme that is not HTTP, the other a loopback port where no server is
    // expected. Both fetches must still end, so Finished means the attempt is over, not that it
    // succeeded.
    for (const char* url : {"file:///etc/passwd", "http://127.0.0.1:1/x"}) {
        SwitchRig rig(url);
        ASSERT_TRUE(rig.Fetched()) << url;
        EXPECT_TRUE(rig.AllOn()) << url;
    }
}

TEST(RemoteSwitches, ARecordInTimeSwitchesTheFirstLoadsOn) {
    RecordServer server;
    SwitchRig rig(server.Url("/on"), /*startOn=*/false);
    ASSERT_TRUE(rig.Fetched());
    // Carries the run past the formats' first load at one second, by which time the switches are
    // on.
    rig.h.StepSeconds(2);
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loads, 1);
    EXPECT_EQ(rig.Count("citybus-local/rewarded").loads, 1);
}

TEST(RemoteSwitches, ARecordLaterThanTheFirstLoadsLoadsNothingInThatRun) {
    RecordServer server;
    SwitchRig rig(server.Url("/late-on"), /*startOn=*/false);
    // Frames of 1/60 s of engine time while real time passes too, so the reply lands after the
    // formats' first load attempt at 1 s of game time.
    rig.h.StepSeconds(1.1);
    EXPECT_FALSE(rig.ads->ReadData->Finished());
    ASSERT_TRUE(rig.Fetched());
    EXPECT_TRUE(rig.AllOn());
    // The switches are now on, but the formats had their one look at them at the first load. Five
    // more seconds must not bring a late request.
    rig.h.StepSeconds(5);
    EXPECT_EQ(rig.Count("citybus-local/interstitial").loads, 0);
    EXPECT_EQ(rig.Count("citybus-local/rewarded").loads, 0);
    EXPECT_EQ(rig.Count("citybus-local/banner").loads, 0);
}

TEST(RemoteSwitches, AreFetchedOncePerRun) {
    RecordServer server;
    SwitchRig rig(server.Url("/off"));
    ASSERT_TRUE(rig.Fetched());
    EXPECT_FALSE(rig.AnyOn());
    // A second switchboard in the same run does not fetch again: it keeps its starting values.
    BuildAdvertCoordinator(rig.h.engine(), AdvertSettings{server.Url("/off")});
    ReadData* second = nullptr;
    for (eng::GameObject* go : rig.h.engine().scenes().persistentScene().roots())
        if (auto* d = go->GetComponent<ReadData>(); d && d != rig.ads->ReadData) second = d;
    ASSERT_TRUE(second);
    rig.h.Step(1);
    // Finished after one frame, because a skipped fetch counts as ended; code that waits on it
    // does not hang.
    EXPECT_TRUE(second->Finished());
    // About 300 ms of real time for a stray reply to arrive and be applied before the starting
    // values are checked.
    for (int i = 0; i < 30; ++i) {
        rig.h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(second->bannerOn && second->interstitialOn && second->nativeOn &&
                second->rewardedOn);
}

}  // namespace
