// The worst frame of a whole career level: boots the game headless the way the executable does
// (input, the game's systems, analytics to a file, a headless renderer, preferences in a file),
// starts the level, lets the autopilot play it to the complete screen, and times every
// engine.Frame() with a steady clock. Target: no frame above 2 ms in a release build.
//
//   bench_worst_frame [--runs N] [level ...]   (0-based career levels as --level takes them;
//                                               default 0 4 11, 3 runs)
//
// Every run is a child process of its own (ChildRun.h). A headless run is the same frame for frame
// (fixed time step), so frame i does the same work in every run: the per-frame least of the runs is
// the frame's cost with the machine's other load (another process taking the core for a slice)
// filtered out. Both are printed: the worst of that least, with its frame number, game time and
// whether the bus was standing at a stop, the p99 and the mean; and the worst single frame seen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/demos/AutopilotRun.h"
#include "bench/game/ChildRun.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/Preferences.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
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

struct RunResult {
    bool complete = false;
    std::vector<FrameRecord> frames;
};

// Stop arrivals, counted from the route's own triggers.
int g_stopsReached = 0;
void CountStop() {
    ++g_stopsReached;
}

bool BusHeld() {
    eng::GameObject* bus = eng::FindWithTag("Player");
    auto* pilot = bus ? bus->GetComponent<app::Autopilot>() : nullptr;
    return pilot && pilot->state() == app::Autopilot::State::Held;
}

/// One play of the level in this process; true when the autopilot reached the complete screen.
bool PlayLevel(int level, const std::string& folder, std::vector<FrameRecord>& frames) {
    eng::Preferences prefs(folder + "/prefs.sqlite");
    eng::Preferences::SetCurrent(&prefs);
    eng::Engine engine;
    pkg::analytics::FileEventLog analytics(folder + "/analytics.log");
    BootGame(engine, GameBootOptions{&analytics, eng::AudioOutput::Null,
                                     eng::RenderSettings{eng::RenderSettings::Mode::Headless, 1280,
                                                         720, "City Bus", false}});
    if (!StartLevel(engine, LevelChoice::Career(level), StartPress::Now)) return false;
    app::StartAutopilotRun(engine, 900.0);
    LevelsManager::busStop1Trigger.Subscribe(&CountStop);
    LevelsManager::busStop2Trigger.Subscribe(&CountStop);

    frames.reserve(60 * 600);
    const long limit = static_cast<long>(1000.0 / kFrameDt);
    for (long i = 0; i < limit && !engine.application().quitRequested(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(kFrameDt);
        const auto t1 = std::chrono::steady_clock::now();
        frames.push_back({i, std::chrono::duration<double, std::milli>(t1 - t0).count(),
                          eng::Time::time(), BusHeld(), g_stopsReached});
    }
    // The autopilot sees the hold from its next physics step on, so the frame that starts a
    // stop (and the one that lets the bus go) reads as driving: count the neighbours in.
    std::vector<bool> held(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) held[i] = frames[i].atStop;
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].atStop =
            held[i] || (i > 0 && held[i - 1]) || (i + 1 < frames.size() && held[i + 1]);
    const bool complete = engine.application().quitRequested() && app::AutopilotExitCode() == 0;
    LevelsManager::busStop1Trigger.Unsubscribe(&CountStop);
    LevelsManager::busStop2Trigger.Unsubscribe(&CountStop);
    engine.application().NotifyQuit();
    eng::Preferences::SetCurrent(nullptr);
    return complete;
}

/// Plays the level in a child process; its frames come back through a pipe.
RunResult PlayInChild(int level) {
    const ChildResult child =
        RunInChild("worst-frame", [level](const std::string& folder, std::vector<char>& bytes) {
            std::vector<FrameRecord> frames;
            const bool complete = PlayLevel(level, folder, frames);
            const char* at = reinterpret_cast<const char*>(frames.data());
            bytes.assign(at, at + frames.size() * sizeof(FrameRecord));
            return complete;
        });
    RunResult result;
    result.complete = child.ok;
    result.frames.resize(child.bytes.size() / sizeof(FrameRecord));
    std::memcpy(result.frames.data(), child.bytes.data(),
                result.frames.size() * sizeof(FrameRecord));
    return result;
}

double Percentile(std::vector<double> ms, double p) {
    if (ms.empty()) return 0;
    const size_t at =
        std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())));
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(at), ms.end());
    return ms[at];
}

/// Runs the level `runs` times and prints its figures; false when a run did not complete or the
/// runs did not play the same frames.
bool MeasureLevel(int level, int runs) {
    std::vector<FrameRecord> least;
    double worstSeen = 0;
    bool ok = true;
    for (int r = 0; r < runs; ++r) {
        RunResult run = PlayInChild(level);
        ok = ok && run.complete;
        for (const FrameRecord& f : run.frames) worstSeen = std::max(worstSeen, f.ms);
        if (r == 0) {
            least = std::move(run.frames);
            continue;
        }
        if (run.frames.size() != least.size()) {
            std::printf("level %d: run %d played %zu frames, the first %zu\n", level + 1, r + 1,
                        run.frames.size(), least.size());
            ok = false;
            continue;
        }
        for (size_t i = 0; i < least.size(); ++i)
            least[i].ms = std::min(least[i].ms, run.frames[i].ms);
    }
    std::vector<double> ms;
    double sum = 0;
    for (const FrameRecord& f : least) {
        ms.push_back(f.ms);
        sum += f.ms;
    }
    std::vector<FrameRecord> worst = least;
    std::sort(worst.begin(), worst.end(),
              [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
    if (worst.size() > 5) worst.resize(5);
    std::printf(
        "level %d: %s, %zu frames, %d run(s): worst %.2f ms, p99 %.3f ms, mean %.3f ms "
        "(worst single frame of any run %.2f ms)\n",
        level + 1, ok ? "complete" : "NOT complete", least.size(), runs,
        worst.empty() ? 0.0 : worst[0].ms, Percentile(ms, 0.99),
        least.empty() ? 0.0 : sum / static_cast<double>(least.size()), worstSeen);
    for (const FrameRecord& f : worst)
        std::printf("  %7.2f ms at frame %ld (game %.1f s), %s, after %d stop arrival(s)\n", f.ms,
                    f.frame, static_cast<double>(f.gameTime),
                    f.atStop ? "bus held at a stop" : "driving", f.stopsReached);
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            levels.push_back(std::atoi(argv[i]));
    }
    if (levels.empty()) levels = {0, 4, 11};
    bool ok = true;
    for (int level : levels) ok = MeasureLevel(level, runs) && ok;
    return ok ? 0 : 1;
}
