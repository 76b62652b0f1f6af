// The city with its traffic and pedestrians around the bus: a free-ride frame, headless with the
// visibility pass (the cars' out-of-view movers and the walkers' animation culling depend on it),
// once the pool has spread out. Target: mean frame <= 1 ms with 20 cars and 100 pedestrians.
// The draw-call figure is the offscreen street view's (citybus --offscreen ... prints it).
#include <benchmark/benchmark.h>

#include "bench/game/BenchBoot.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/render/Renderer.h"
#include "game/traffic/PedestrianMover.h"
#include "game/traffic/TrafficNames.h"
#include "game/traffic/TrafficSpawner.h"
#include "game/traffic/VisibilityMove.h"

namespace {

void BM_TrafficGameplayFrame(benchmark::State& state) {
    eng::Engine engine;
    BootForBench(engine);
    auto& renderer = engine.AddSystem<eng::Renderer>(eng::RenderSettings{});
    StartFreeRideFor(engine, 300);  // five seconds: cars placed, driving or sliding
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    int cars = 0, sliding = 0;
    for (auto& car : eng::DataAssets::Get<TrafficSpawner>().cars) {
        if (!car || !car->activeInHierarchy()) continue;
        ++cars;
        sliding += car->GetComponent<VisibilityMove>()->moverRunning() ? 1 : 0;
    }
    state.counters["cars"] = cars;
    state.counters["sliding"] = sliding;
    state.counters["pedestrians"] =
        static_cast<double>(eng::FindObjectsOfType<PedestrianMover>().size());
    state.counters["visible"] = renderer.stats().visibleRenderers;
}
BENCHMARK(BM_TrafficGameplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A traffic-free zone (a terminal, a toll plaza) hides every car and walker as the bus enters
// and shows them again as it leaves. One iteration is the hide and its frame, then the show and
// its frame: each of the two frames must stay within the 2 ms frame budget, so the iteration
// within 4 ms.
void BM_TrafficFreeZoneHideAndShow(benchmark::State& state) {
    eng::Engine engine;
    BootForBench(engine);
    engine.AddSystem<eng::Renderer>(eng::RenderSettings{});
    StartFreeRideFor(engine, 300);
    eng::GameObject* traffic = eng::FindWithTag(traffic::TrafficParentTag);
    eng::GameObject* walkers = eng::FindWithTag(traffic::PedParentTag);
    if (!traffic || !walkers) {
        state.SkipWithError("no traffic in the scene");
        return;
    }
    for (auto _ : state) {
        for (bool show : {false, true}) {
            traffic->SetActive(show);
            walkers->SetActive(show);
            engine.Frame(1.0 / 60.0);
        }
    }
    state.counters["pedestrians"] =
        static_cast<double>(eng::FindObjectsOfType<PedestrianMover>().size());
}
BENCHMARK(BM_TrafficFreeZoneHideAndShow)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The street view behind the bus, drawn offscreen: draw calls with the traffic and people in it.
void BM_TrafficStreetView(benchmark::State& state) {
    eng::Engine engine;
    BootForBench(engine);
    auto& renderer = engine.AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 1280, 720, "bench", false});
    if (!renderer.hasGL()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    StartFreeRideFor(engine, 300);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["visible"] = renderer.stats().visibleRenderers;
}
BENCHMARK(BM_TrafficStreetView)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
