// A driver's route survives the game being killed and started again, and pays exactly once: each
// step runs the menu in a child process of its own on one store file, and some are killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "tests/game/company/MenuFixture.h"
#include "tests/support/TempDir.h"

namespace {

using test::Menu;

constexpr int64_t kStart = 1798761600;

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void Report(const std::string& file, const std::map<std::string, double>& values) {
    std::ofstream out(file + ".tmp");
    for (const auto& [k, v] : values) out << k << ' ' << v << '\n';
    out.close();
    std::rename((file + ".tmp").c_str(), file.c_str());
}

std::map<std::string, double> ReadReport(const std::string& file) {
    std::map<std::string, double> values;
    std::ifstream in(file);
    std::string k;
    double v;
    while (in >> k >> v) values[k] = v;
    return values;
}

// One step of the game's life, run only inside a child started by the test below.
TEST(RouteRestartChild, Step) {
    const std::string step = Env("CITYBUS_ROUTE_STEP");
    if (step.empty()) GTEST_SKIP() << "runs inside RouteRestart only";
    // The menu as it opens at this moment of the device clock.
    Menu m(
        Env("CITYBUS_ROUTE_PREFS"), [] { Menu::UnlockAll(); },
        std::atoll(Env("CITYBUS_ROUTE_CLOCK")));
    if (step == "send") {
        ASSERT_TRUE(m.Send(0, 0));
    }
    if (step == "collect") m.tm().BTNCollectAmount();
    Report(Env("CITYBUS_ROUTE_OUT"), {{"running", m.route(0).IsRunning},
                                      {"remaining", m.route(0).RemainingTime},
                                      {"pending", m.tm().rewardToBeCollected},
                                      {"cash", CashManager::Balance()},
                                      {"onRoute", m.tm().IsDriverOnRoute(0)}});
    if (std::string(Env("CITYBUS_ROUTE_END")) == "hang")
        for (;;) {  // a game still running when the process is killed
            m.h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
}

class RouteRestart : public ::testing::Test {
protected:
    test::TempDir dir;
    /// Runs one step in a child at device second `at`; `kill` ends it hard once it reported.
    std::map<std::string, double> Run(const std::string& step, int64_t at, bool kill) {
        const std::string out = dir.File(step + std::to_string(at) + ".txt");
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("CITYBUS_ROUTE_STEP", step.c_str(), 1);
            setenv("CITYBUS_ROUTE_PREFS", dir.File("prefs.sqlite").c_str(), 1);
            setenv("CITYBUS_ROUTE_CLOCK", std::to_string(at).c_str(), 1);
            setenv("CITYBUS_ROUTE_OUT", out.c_str(), 1);
            setenv("CITYBUS_ROUTE_END", kill ? "hang" : "exit", 1);
            execl("/proc/self/exe", "route-child", "--gtest_filter=RouteRestartChild.Step",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        EXPECT_GT(pid, 0);
        if (kill) {
            for (int i = 0; i < 3000 && access(out.c_str(), F_OK) != 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!kill) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step;
        }
        return ReadReport(out);
    }
};

TEST_F(RouteRestart, SurvivesAKilledProcessAndPaysExactlyOnce) {
    const auto sent = Run("send", kStart, true);
    ASSERT_EQ(sent.at("running"), 1);
    const double total = sent.at("remaining");
    const double reward = eng::DataAssets::Get<DriversRoster>().routes[0].rewardAmount;

    // Started again 100 s later: the route ran on meanwhile, and Sam is still out on it.
    const auto later = Run("look", kStart + 100, true);
    EXPECT_EQ(later.at("running"), 1);
    EXPECT_NEAR(later.at("remaining"), total - 100, 1.0);
    EXPECT_EQ(later.at("onRoute"), 1);

    // Past its end: it pays into the pending earnings; killed before they are collected.
    const auto done = Run("look", kStart + static_cast<int64_t>(total) + 50, true);
    EXPECT_EQ(done.at("running"), 0);
    EXPECT_EQ(done.at("pending"), reward);

    const auto collected = Run("collect", kStart + static_cast<int64_t>(total) + 80, false);
    EXPECT_EQ(collected.at("pending"), 0);
    EXPECT_EQ(collected.at("cash"), reward);

    const auto after = Run("look", kStart + static_cast<int64_t>(total) + 200, false);
    EXPECT_EQ(after.at("pending"), 0);
    EXPECT_EQ(after.at("cash"), reward) << "the route paid once, not again";
    EXPECT_EQ(after.at("onRoute"), 0);
}

}  // namespace
