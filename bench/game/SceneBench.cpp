// Cost of a gameplay scene: building it from the data files, and one idle frame headless (no
// renderer, physics running; and again with a headless renderer). Targets: build <= 1 s, peak
// memory <= 300 MB (reported as the process's peak resident size), idle frame <= 0.5 ms.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/game/BenchBoot.h"
#include "engine/core/Find.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/city/CityMap.h"

namespace {

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_BuildGameplayScene(benchmark::State& state) {
    CityMap::First();  // data files are read once per process, not per scene build
    eng::Engine engine;
    BootForBench(engine);
    for (auto _ : state) StartLevel(engine, LevelChoice::FreeRide());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdleGameplayFrame(benchmark::State& state) {
    eng::Engine engine;
    BootForBench(engine);
    StartFreeRideFor(engine, 10);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_IdleGameplayFrame)->Unit(benchmark::kMicrosecond);

// The same frame with a headless renderer: particles advance and every renderer is culled
// against the enabled cameras (chase camera, minimap) for the visibility messages.
void BM_IdleGameplayFrameHeadlessRenderer(benchmark::State& state) {
    eng::Engine engine;
    BootForBench(engine);
    auto& renderer = engine.AddSystem<eng::Renderer>(eng::RenderSettings{});
    StartFreeRideFor(engine, 10);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["renderers"] =
        static_cast<double>(eng::FindObjectsOfType<eng::MeshRenderer>().size());
    state.counters["visible"] = renderer.stats().visibleRenderers;
}
BENCHMARK(BM_IdleGameplayFrameHeadlessRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
