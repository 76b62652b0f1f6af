// Frame cost of a 2,000-building city at 1280x720 on the offscreen renderer (Mesa llvmpipe when
// no GPU is present), and of the same city headless, where the frame is only the visibility pass.
// Run: build/release/bench/render/bench_render
// LP_NUM_THREADS limits llvmpipe's rasteriser threads; the figure is printed with the results.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app/demos/RenderDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GpuState.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {

struct View {
    eng::Vec3 position;
    eng::Vec3 target;
};

int builtBuildings = 0;

void BuildBenchCity(eng::Scene& s) {
    eng::Environment::Reset();
    app::CityLayout layout;
    layout.blocksX = 12;
    layout.blocksZ = 12;
    layout.buildingsLong = 4;
    layout.buildingsShort = 3;
    builtBuildings = app::BuildCity(s, layout);
    eng::GameObject* sun = s.CreateObject("Sun");
    sun->AddComponent<eng::Light>()->type = eng::Light::Type::Directional;
    sun->transform()->SetEulerAngles(eng::Vec3(42, -35, 0));
    eng::GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>()->farClipPlane = 900.0f;
}

// A round map over the street, as the game's minimap: a top-down 90 m view into a 256-pixel
// texture, drawn before the main view.
void AddMinimap(eng::Scene& s, eng::Vec3 over, bool cheap) {
    eng::GameObject* go = s.CreateObject("Minimap Camera");
    go->transform()->SetPosition(over + eng::Vec3(0, 120, 0));
    go->transform()->SetEulerAngles(eng::Vec3(90, 0, 0));
    auto* cam = go->AddComponent<eng::Camera>();
    cam->projection = eng::Camera::Projection::Orthographic;
    cam->orthographicSize = 45;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 400;
    cam->depth = -10;
    cam->clearFlags = eng::Camera::Clear::SolidColor;
    cam->targetTexture = eng::RenderTexture::Create(256, 256);
    if (cheap) {
        cam->smallestDrawnPixels = 3;
        cam->fog = false;
    }
}

void RunCity(benchmark::State& state, View view, int quality, int minimap = 0) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    auto& renderer = engine.AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 1280, 720, "bench", false});
    if (!renderer.hasGL()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    eng::Screen::SetQualityLevel(quality);
    eng::Screen::SetRenderScale(1.0f);
    engine.scenes().Register("BenchCity", BuildBenchCity);
    engine.scenes().LoadSceneNow("BenchCity");
    eng::Transform* cam = eng::Camera::main()->gameObject()->transform();
    cam->SetPosition(view.position);
    cam->LookAt(view.target);
    if (minimap) AddMinimap(engine.scenes().activeScene(), view.position, minimap == 2);
    engine.RunFrames(3);  // batches built, buffers uploaded
    eng::gpu::WaitIdle();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        eng::gpu::WaitIdle();  // count the rasteriser's work, not just the command submission
    }
    const eng::FrameStats& stats = renderer.stats();
    state.counters["buildings"] = builtBuildings;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const char* lp = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = lp ? std::atoi(lp) : -1;  // -1: llvmpipe's default
    state.counters["cores"] = std::thread::hardware_concurrency();
}

// Moving things are drawn one renderer at a time: a street of traffic shows what that costs.
void BM_Traffic(benchmark::State& state) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    auto& renderer = engine.AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 1280, 720, "bench", false});
    if (!renderer.hasGL()) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    eng::Screen::SetQualityLevel(1);
    const int cars = static_cast<int>(state.range(0));
    engine.scenes().Register("Traffic", [cars](eng::Scene& s) {
        eng::Environment::Reset();
        s.CreateObject("Sun")->AddComponent<eng::Light>()->type = eng::Light::Type::Directional;
        eng::GameObject* cam = s.CreateObject("Main Camera");
        cam->AddComponent<eng::Camera>();
        cam->transform()->SetPosition(eng::Vec3(0, 12, -20));
        cam->transform()->LookAt(eng::Vec3(0, 0, 60));
        for (int i = 0; i < cars; ++i) {
            eng::GameObject* car = s.Instantiate(eng::models::Car());
            car->transform()->SetPosition(eng::Vec3(static_cast<float>(i % 6) * 3.0f - 7.5f, 0,
                                                    static_cast<float>(i / 6) * 6.0f));
        }
    });
    engine.scenes().LoadSceneNow("Traffic");
    engine.RunFrames(3);
    eng::gpu::WaitIdle();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        eng::gpu::WaitIdle();
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Traffic)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// A driver's view down a street, and a view over the roofs that sees most of the city.
const View kStreet{{70.0f, 3.0f, -20.0f}, {70.0f, 2.0f, 400.0f}};
const View kAerial{{-60.0f, 120.0f, -60.0f}, {300.0f, 0.0f, 300.0f}};

void BM_CityStreetView(benchmark::State& state) {
    RunCity(state, kStreet, static_cast<int>(state.range(0)));
}
void BM_CityAerialView(benchmark::State& state) {
    RunCity(state, kAerial, static_cast<int>(state.range(0)));
}
// The street view at the top quality with a minimap drawn every frame (argument 1: as any camera;
// 2: without fog and small moving things, as the game's). Less BM_CityStreetView/2, the map's cost.
void BM_CityStreetViewWithMinimap(benchmark::State& state) {
    RunCity(state, kStreet, 2, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CityStreetViewWithMinimap)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Headless nothing is drawn, but every renderer is still culled against the camera for the
// visibility messages; with a static city this frame is almost all that pass.
void RunHeadlessCity(benchmark::State& state, View view) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    auto& renderer = engine.AddSystem<eng::Renderer>(eng::RenderSettings{});
    engine.scenes().Register("BenchCity", BuildBenchCity);
    engine.scenes().LoadSceneNow("BenchCity");
    eng::Transform* cam = eng::Camera::main()->gameObject()->transform();
    cam->SetPosition(view.position);
    cam->LookAt(view.target);
    engine.RunFrames(3);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["renderers"] =
        static_cast<double>(eng::FindObjectsOfType<eng::MeshRenderer>().size());
    state.counters["visible"] = renderer.stats().visibleRenderers;
}
void BM_HeadlessCityStreetView(benchmark::State& state) {
    RunHeadlessCity(state, kStreet);
}
void BM_HeadlessCityAerialView(benchmark::State& state) {
    RunHeadlessCity(state, kAerial);
}
BENCHMARK(BM_HeadlessCityStreetView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessCityAerialView)->Unit(benchmark::kMicrosecond);

// Argument: quality level (2 = 4x multisampling, 0 = none and nearer fog).
BENCHMARK(BM_CityStreetView)
    ->Arg(2)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_CityAerialView)
    ->Arg(2)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
