// Per-frame cost of 200 walking figures (target: at most 0.5 ms): the animators move on and
// every joint of every figure is posed.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace {

/// Builds `count` figures (three in four walking) and runs the frame; with `readWorld` every
/// visual's world matrix is read afterwards, as a renderer would.
void FigureFrame(benchmark::State& state, bool readWorld) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    auto& system = engine.AddSystem<eng::AnimationSystem>();
    eng::Scene& scene = engine.scenes().activeScene();
    const int count = static_cast<int>(state.range(0));
    scene.BeginBuild();
    std::vector<eng::Animator*> animators;
    std::vector<eng::Transform*> visuals;
    for (int i = 0; i < count; ++i) {
        // An empty visual per part, as the renderer's mesh objects would hang there.
        eng::GameObject* f = eng::BuildFigure(scene, "Pedestrian", nullptr,
                                              [&](eng::GameObject* v, eng::FigurePart, eng::Vec3) {
                                                  visuals.push_back(v->transform());
                                              });
        f->transform()->SetPosition({float(i % 20) * 2.0f, 0, float(i / 20) * 2.0f});
        animators.push_back(f->GetComponent<eng::Animator>());
    }
    scene.EndBuild();
    for (size_t i = 0; i < animators.size(); ++i)
        animators[i]->Play(i % 4 == 3 ? "Idle_Generic" : "Walk");
    engine.Frame(1.0 / 60.0);  // sets the frame time the system reads
    for (auto _ : state) {
        system.FrameEnd();
        if (readWorld)
            for (eng::Transform* v : visuals) benchmark::DoNotOptimize(v->localToWorldMatrix());
    }
    state.counters["figures"] = count;
}

void BM_FigureFrame(benchmark::State& state) {
    FigureFrame(state, false);
}
void BM_FigureFrameAndWorldPoses(benchmark::State& state) {
    FigureFrame(state, true);
}
BENCHMARK(BM_FigureFrame)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FigureFrameAndWorldPoses)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
