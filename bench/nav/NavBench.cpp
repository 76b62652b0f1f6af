// Navigation-mesh build of a 1 km² road grid (target: at most 500 ms) and 1,000 path queries
// across it (target: at most 50 ms for the thousand).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"

namespace {

/// 10 x 10 blocks of 100 m with 10 m wide roads: one square kilometre of city.
eng::NavMeshGeometry CityGrid() {
    eng::NavMeshGeometry g;
    const float w = 5, size = 1000;
    for (int i = 0; i <= 10; ++i) {
        const float c = float(i) * 100;
        g.AddQuad({-w, 0, c - w}, {size + w, 0, c + w}, 0);
        g.AddQuad({c - w, 0, -w}, {c + w, 0, size + w}, 0);
    }
    return g;
}

/// A point on a random road of the grid.
eng::Vec3 RandomRoadPoint(std::mt19937& rng) {
    std::uniform_int_distribution<int> line(0, 10);
    std::uniform_real_distribution<float> along(0, 1000), across(-3, 3);
    const float c = float(line(rng)) * 100 + across(rng);
    return rng() % 2 ? eng::Vec3(along(rng), 0, c) : eng::Vec3(c, 0, along(rng));
}

void BM_BuildRoadGrid1km2(benchmark::State& state) {
    eng::log::SetQuiet(true);
    const auto geometry = CityGrid();
    eng::NavMeshSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto mesh = eng::NavMesh::Build(geometry, settings);
        benchmark::DoNotOptimize(mesh.get());
        if (!mesh) state.SkipWithError("build failed");
    }
}
// 0 threads is one per core (at most 8); 1 and 2 show a small CI machine.
BENCHMARK(BM_BuildRoadGrid1km2)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Thousand_PathQueries(benchmark::State& state) {
    eng::log::SetQuiet(true);
    auto mesh = eng::NavMesh::Build(CityGrid());
    std::mt19937 rng(7);
    std::vector<std::pair<eng::Vec3, eng::Vec3>> trips(1000);
    for (auto& t : trips) t = {RandomRoadPoint(rng), RandomRoadPoint(rng)};
    std::vector<eng::Vec3> corners;
    size_t complete = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : trips)
            complete += mesh->CalculatePath(a, b, corners) == eng::NavMeshPathStatus::Complete;
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["complete_share"] =
        double(complete) / double(trips.size() * static_cast<size_t>(state.iterations()));
}
BENCHMARK(BM_Thousand_PathQueries)->Unit(benchmark::kMillisecond);

}  // namespace
