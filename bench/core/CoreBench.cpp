// Costs of the engine core that every frame pays: idle behaviours, running sequences, lookups by
// name and saving preferences. Targets: <= 0.2 ms per frame for 10,000 idle behaviours, <= 1 us per
// name lookup, <= 20 ms per save of 200 changed keys.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"

namespace {

// The empty override leaves only the engine's own cost of updating a behaviour to be measured.
struct Idle : eng::Behaviour {
    void Update() override {}
};

struct Ticker : eng::Behaviour {
    int ticks = 0;
    // Never finishes: it suspends until the next frame, counts and suspends again, so each running
    // copy costs one resume per frame.
    eng::Routine Loop() {
        for (;;) {
            co_await eng::NextFrame{};
            ++ticks;
        }
    }
};

void BM_Frame_10000IdleBehaviours(benchmark::State& state) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    eng::Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < 10000; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
    // An untimed first frame takes the one-off start work of the 10,000 new behaviours out of the
    // result.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetLabel("one frame, including its fixed steps");
}
BENCHMARK(BM_Frame_10000IdleBehaviours)->Unit(benchmark::kMicrosecond);

void BM_Frame_1000RunningSequences(benchmark::State& state) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    eng::Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < 1000; ++i) {
        auto* t = scene.CreateObject("ticker")->AddComponent<Ticker>();
        // Each object runs its own routine, so a timed frame has 1000 separate ones to resume.
        t->StartRoutine(t->Loop());
    }
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_Frame_1000RunningSequences)->Unit(benchmark::kMicrosecond);

void BM_FindByName_20000Objects(benchmark::State& state) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    eng::Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < 20000; ++i) scene.CreateObject("Object_" + std::to_string(i));
    int i = 0;
    // Three names are spread over the early, middle and late objects and the fourth matches none,
    // so one lookup in four is a miss. The strings are built before the timed loop.
    const std::string names[] = {"Object_17", "Object_9999", "Object_19998", "Missing"};
    // The mask cycles 0, 1, 2, 3, 0 only because there are four names; another count needs a
    // different mask or a remainder.
    for (auto _ : state) benchmark::DoNotOptimize(eng::FindObject(names[i++ & 3]));
}
BENCHMARK(BM_FindByName_20000Objects)->Unit(benchmark::kNanosecond);

void BM_Save_200ChangedKeys(benchmark::State& state) {
    eng::log::SetQuiet(true);
    const std::string path = "/tmp/citybus-bench-prefs.sqlite";
    // Starts from no file, so that keys left by an earlier run do not affect this one. A missing
    // file is fine, as the result is ignored.
    std::remove(path.c_str());
    eng::Preferences prefs(path);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new value each round makes all 200 keys differ from what was last saved. Setting them
        // happens while the timer is paused, so only Save is measured.
        ++round;
        for (int k = 0; k < 200; ++k) prefs.SetInt("Key" + std::to_string(k), round);
        state.ResumeTiming();
        prefs.Save();
    }
}
BENCHMARK(BM_Save_200ChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
