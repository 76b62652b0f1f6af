/*
 * Tests the Application object with the outside world replaced: links go to a recording opener,
 * the date comes from a settable clock, and pause, focus and quit are reported by hand. Each test
 * takes the application from the engine of its own harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "tests/support/Harness.h"

namespace {

TEST(Application, OpensOnlyHttpAndHttpsLinks) {
    test::Harness h;
    std::vector<std::string> opened;
    auto& app = h.engine().application();
    app.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The refused https rows have the right scheme and fail on what follows it: no host, a host
    // with a leading dash, a space or a line break.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://-oProxyCommand=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"mailto:someone@example.org", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app.OpenURL(c.url), c.opens) << c.url;
    // Refused links must not reach the opener at all, beyond OpenURL returning false.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/privacy", "http://example.org"}));
}

TEST(Application, PauseFocusAndQuitReachBehavioursAndSubscribers) {
    struct Watcher : eng::Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    test::Harness h;
    auto* w = h.scene().CreateObject("w")->AddComponent<Watcher>();
    // Static because the handler is passed as a plain function pointer, which cannot capture a
    // local. Such a variable outlives the test, so it is set to 0 again for repeated runs.
    static int quits = 0;
    quits = 0;
    auto& app = h.engine().application();
    app.quitting.Subscribe(+[] { ++quits; });
    app.NotifyPause(true);
    app.NotifyPause(false);
    app.NotifyFocus(false);
    app.NotifyQuit();
    app.NotifyQuit();  // the platform may report quitting twice; the game hears it once
    EXPECT_EQ(w->seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
    EXPECT_EQ(quits, 1);
}

TEST(Application, ClockAndCalendarAreInjectable) {
    test::Harness h;
    auto& app = h.engine().application();
    EXPECT_GE(app.LocalYear(), 2024);
    app.SetClock([] { return eng::DateTime{2031, 2, 28, 23, 59, 30}; });
    EXPECT_EQ(app.LocalYear(), 2031);
    EXPECT_EQ(app.Now().minute, 59);
}

}  // namespace
