// The worst frame of a whole career level: boots the game headless the way the executable does
// (input, the game's systems, analytics to a file, a headless renderer, preferences in a file),
// starts the level, lets the autopilot play it to the complete screen, and times every
// engine.Frame() with a steady clock. Target: no frame above 2 ms in a release build.
//
//   bench_worst_frame [level ...]     (0-based career levels; default 0 4 11)
//
// Each level runs in a child process of its own, as a fresh start of the game would, so no
// static game state leaks from one level into the next. Prints, per level, the worst frame with
// its frame number, game time and whether the bus was standing at a stop, the p99, the mean,
// and the five worst frames.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/demos/AutopilotRun.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/Preferences.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/LevelsManager.h"
#include "game/scenes/GameBoot.h"
#include "packages/analytics/EventLog.h"

namespace {

constexpr double kFrameDt = 1.0 / 60.0;

struct FrameRecord {
    long frame = 0;
    double ms = 0;
    float gameTime = 0;
    bool atStop = false;  // the bus was held at a stop (frozen or kinematic) around this frame
    int stopsReached = 0;
};

// Stop arrivals, counted from the route's own triggers.
int g_stopsReached = 0;
void CountStop() { ++g_stopsReached; }

bool BusHeld() {
    eng::GameObject* bus = eng::FindWithTag("Player");
    auto* pilot = bus ? bus->GetComponent<app::Autopilot>() : nullptr;
    return pilot && pilot->state() == app::Autopilot::State::Held;
}

double Percentile(std::vector<double> ms, double p) {
    if (ms.empty()) return 0;
    const size_t at = std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())));
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(at), ms.end());
    return ms[at];
}

void Report(int level, const std::vector<FrameRecord>& frames, int exitCode) {
    std::vector<double> ms;
    ms.reserve(frames.size());
    double sum = 0;
    for (const FrameRecord& f : frames) {
        ms.push_back(f.ms);
        sum += f.ms;
    }
    std::vector<FrameRecord> worst = frames;
    std::sort(worst.begin(), worst.end(), [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
    if (worst.size() > 5) worst.resize(5);
    const double mean = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    std::printf("level %d: %s, %zu frames, worst %.2f ms, p99 %.3f ms, mean %.3f ms\n", level + 1,
                exitCode == 0 ? "complete" : "NOT complete", frames.size(), worst.empty() ? 0.0 : worst[0].ms,
                Percentile(ms, 0.99), mean);
    for (const FrameRecord& f : worst)
        std::printf("  %7.2f ms at frame %ld (game %.1f s), %s, after %d stop arrival(s)\n", f.ms, f.frame,
                    static_cast<double>(f.gameTime), f.atStop ? "bus held at a stop" : "driving", f.stopsReached);
    std::fflush(stdout);
}

int RunLevel(int level) {
    eng::log::SetQuiet(true);
    const std::string tmp = std::filesystem::temp_directory_path() /
                            ("citybus-worst-frame-" + std::to_string(getpid()));
    std::filesystem::create_directories(tmp);
    int code = 0;
    {
        eng::Preferences prefs(tmp + "/prefs.sqlite");
        eng::Preferences::SetCurrent(&prefs);
        eng::Engine engine;
        engine.AddSystem<eng::InputSystem>();
        pkg::analytics::FileEventLog analytics(tmp + "/analytics.log");
        BootGame(engine, &analytics, eng::AudioOutput::Null);
        engine.AddSystem<eng::Renderer>(eng::RenderSettings{eng::RenderSettings::Mode::Headless, 1280, 720, "City Bus", false});

        auto& catalogue = eng::DataAssets::Get<LevelDataContainer>();
        catalogue.gameMode = GameMode::Career;
        catalogue.selectedLevel = level;
        catalogue.FakeLevel = false;
        if (!engine.scenes().LoadSceneNow(
                std::string(SceneNameOf(catalogue.allLevels.at(static_cast<size_t>(level)).environmentType)))) {
            std::fprintf(stderr, "level %d: no scene\n", level + 1);
            return 2;
        }
        app::StartAutopilotRun(engine, 900.0);
        LevelsManager::busStop1Trigger.Subscribe(&CountStop);
        LevelsManager::busStop2Trigger.Subscribe(&CountStop);

        std::vector<FrameRecord> frames;
        frames.reserve(60 * 600);
        const long limit = static_cast<long>(1000.0 / kFrameDt);
        for (long i = 0; i < limit && !engine.application().quitRequested(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame(kFrameDt);
            const auto t1 = std::chrono::steady_clock::now();
            frames.push_back({i, std::chrono::duration<double, std::milli>(t1 - t0).count(), eng::Time::time(),
                              BusHeld(), g_stopsReached});
        }
        // The autopilot sees the hold from its next physics step on, so the frame that starts a
        // stop (and the one that lets the bus go) reads as driving: count the neighbours in.
        std::vector<bool> held(frames.size());
        for (size_t i = 0; i < frames.size(); ++i) held[i] = frames[i].atStop;
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i].atStop = held[i] || (i > 0 && held[i - 1]) || (i + 1 < frames.size() && held[i + 1]);
        code = app::AutopilotExitCode();
        if (!engine.application().quitRequested()) code = 3;
        Report(level, frames, code);
        LevelsManager::busStop1Trigger.Unsubscribe(&CountStop);
        LevelsManager::busStop2Trigger.Unsubscribe(&CountStop);
        engine.application().NotifyQuit();
        eng::Preferences::SetCurrent(nullptr);
    }
    std::filesystem::remove_all(tmp);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {0, 4, 11};
    int failed = 0;
    for (int level : levels) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) std::_Exit(RunLevel(level));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
