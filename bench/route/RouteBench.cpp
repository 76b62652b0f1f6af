// The route line's costs: building the city's navigation mesh (part of every gameplay scene
// build, which must stay well under 1 s), and how much faster than real time the autopilot
// drives a career leg headless (target: at least 50 simulated seconds per wall second).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/autopilot/Autopilot.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"
#include "game/city/CityMap.h"
#include "game/city/CityNavigation.h"
#include "game/city/RoadGeometry.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteData.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"

namespace {

void BM_CityNavMeshBuild(benchmark::State& state) {
    eng::log::SetQuiet(true);
    const RoadGeometry roads = RoadGeometry::Build(CityMap::First());
    eng::NavMeshGeometry geometry;
    geometry.vertices = roads.vertices;
    geometry.indices.assign(roads.indices.begin(), roads.indices.end());
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = eng::NavMesh::Build(geometry, CityNavigationSettings());
        polygons = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(roads.TriangleCount());
}
BENCHMARK(BM_CityNavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

/// One career level's first leg: from the spawn point to the first stop (the drop-off when the
/// level skips its pick-ups), with physics, navigation and the route line running.
void BM_AutopilotFirstLeg(benchmark::State& state) {
    eng::log::SetQuiet(true);
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    int reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::Engine engine;
        BootGame(engine, nullptr, eng::AudioOutput::Null);
        eng::DataAssets::Reset<LevelDataContainer>();
        StartLevel(engine, LevelChoice::Career(level));
        engine.RunFrames(30);
        eng::Scene& scene = engine.scenes().activeScene();
        const RouteDesign& route = CareerRoutes()[static_cast<size_t>(level)];
        const std::string stopId =
            route.SkipFirstStop ? route.dropOffStop : route.pickUpStops.front();
        eng::GameObject* marker = scene.CreateObject("Bench Target");
        marker->transform()->SetPosition(CityMap::First().FindPlace(stopId)->position);
        app::Autopilot* pilot = app::AttachAutopilot(scene);
        scene.FindObjectOfType<PathRenderer>(true)->Retarget(marker->transform());
        state.ResumeTiming();

        const float start = eng::Time::time();
        const auto t0 = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 600 && pilot->targetsReached() == 0; ++frame)
            engine.Frame(1.0 / 60.0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += eng::Time::time() - start;
        reached += pilot->targetsReached();
    }
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["speedup_x"] = wall > 0 ? simulated / wall : 0;
    state.counters["reached"] = reached;
}
BENCHMARK(BM_AutopilotFirstLeg)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
