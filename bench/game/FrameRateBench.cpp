// Frame rate of real play, drawn: boots the game offscreen at 1280x720 the way
// `citybus --offscreen --level N --autopilot --stats` does, lets the autopilot play a career
// level and records every frame (wall clock, waiting for the rasteriser to finish the frame) with
// the renderer's draw calls and triangles. Two plays: the level as it ships, and the same level
// with the city's traffic (20 cars, 100 pedestrians) built into it around the bus.
// Targets on llvmpipe with 4 threads: mean >= 40 fps and p95 >= 30 fps with traffic, and at most
// 150 draw calls in every frame.
//
//   bench_frame_rate [--frames N] [--level L] [--runs R]   (defaults: 1800 frames of level
//                                                            index 1, 1 run of each)
//
// Each play is a child process, as a fresh start of the game would be; a run's figures are the
// lowest of its runs' means (the machine is shared: the least loaded run is the truest).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/demos/AutopilotRun.h"
#include "bench/game/ChildRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/FrameStatistics.h"
#include "engine/render/GpuState.h"
#include "engine/render/Renderer.h"
#include "engine/store/Preferences.h"
#include "game/city/CityMap.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "game/traffic/TrafficBuilder.h"
#include "packages/analytics/EventLog.h"

namespace {

constexpr double kFrameDt = 1.0 / 60.0;

struct Figures {
    double mean = 0, p95 = 0, p99 = 0, fps = 0, drawMean = 0;
    double cpuMsPerFrame = 0;  // all the process's threads (the rasteriser's too)
    long maxDrawFrame = 0;     // the frame with the most draw calls, and its camera count
    int maxDrawCameras = 0;
    int drawMax = 0, frames = 0;
    char summary[256] = {};
};

// CPU time of every thread of this process: on a shared machine the wall clock also counts
// other processes' load, the CPU time is the frame's own work.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

Figures Play(int level, long frames, bool traffic, const std::string& folder) {
    Figures out;
    eng::Preferences prefs(folder + "/prefs.sqlite");
    eng::Preferences::SetCurrent(&prefs);
    eng::Engine engine;
    pkg::analytics::FileEventLog analytics(folder + "/analytics.log");
    eng::Renderer& renderer =
        *BootGame(engine, GameBootOptions{&analytics, eng::AudioOutput::Null,
                                          eng::RenderSettings{eng::RenderSettings::Mode::Offscreen,
                                                              1280, 720, "City Bus", false}});
    if (!renderer.hasGL() || !StartLevel(engine, LevelChoice::Career(level), StartPress::Now))
        return out;
    if (traffic)
        BuildTraffic(engine.scenes().activeScene(), CityMap::First().traffic,
                     eng::FindWithTag("Player"), false, TrafficOptions{});
    app::StartAutopilotRun(engine, 900.0);
    eng::FrameStatistics stats;
    const double cpu0 = ProcessCpuMs();
    for (long i = 0; i < frames && !engine.application().quitRequested(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(kFrameDt);
        eng::gpu::WaitIdle();
        const auto t1 = std::chrono::steady_clock::now();
        stats.Add(std::chrono::duration<double, std::milli>(t1 - t0).count(), renderer.stats());
        if (renderer.stats().drawCalls >= stats.maxDrawCalls()) {
            out.maxDrawFrame = i;
            out.maxDrawCameras = renderer.stats().cameras;
        }
    }
    out.mean = stats.meanMs();
    out.p95 = stats.PercentileMs(0.95);
    out.p99 = stats.PercentileMs(0.99);
    out.fps = stats.fps();
    out.drawMean = stats.meanDrawCalls();
    out.drawMax = stats.maxDrawCalls();
    out.frames = stats.frames();
    out.cpuMsPerFrame = (ProcessCpuMs() - cpu0) / std::max(1, stats.frames());
    std::snprintf(out.summary, sizeof out.summary, "%s", stats.Summary().c_str());
    engine.application().NotifyQuit();
    eng::Preferences::SetCurrent(nullptr);
    return out;
}

Figures PlayInChild(int level, long frames, bool traffic) {
    const ChildResult child =
        RunInChild("frame-rate", [=](const std::string& folder, std::vector<char>& bytes) {
            const Figures f = Play(level, frames, traffic, folder);
            const char* at = reinterpret_cast<const char*>(&f);
            bytes.assign(at, at + sizeof f);
            return f.frames > 0;
        });
    Figures result;
    if (child.ok && child.bytes.size() == sizeof result)
        std::memcpy(&result, child.bytes.data(), sizeof result);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 1800;
    int level = 1, runs = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1L, std::atol(argv[i + 1]));
        if (std::strcmp(argv[i], "--level") == 0) level = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    bool ok = true;
    for (bool traffic : {false, true}) {
        Figures best;
        for (int r = 0; r < runs; ++r) {
            const Figures f = PlayInChild(level, frames, traffic);
            if (f.frames == 0) continue;
            if (best.frames == 0 || f.mean < best.mean) best = f;
        }
        std::printf(
            "level %d %s: %s, cpu %.0f ms a frame; most draws at frame %ld (%d camera(s))\n",
            level + 1, traffic ? "with 20 cars and 100 pedestrians" : "as it ships",
            best.frames ? best.summary : "no frames (no offscreen GL?)", best.cpuMsPerFrame,
            best.maxDrawFrame, best.maxDrawCameras);
        std::fflush(stdout);
        ok = ok && best.frames > 0;
    }
    return ok ? 0 : 1;
}
