// Per-frame cost of the mixer with a busy street: 100 looping spatial sources (engines, sirens)
// and a one-shot every frame, on the null output.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace {

// Makes a mono 16-bit sine. A step of 0.0627 radians per sample at 44100 samples per second is
// about 440 Hz, and the peak of 8000 is roughly a quarter of full scale.
std::shared_ptr<eng::AudioClip> Tone(float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(0.0627f * float(i)));
    return eng::AudioClip::FromSamples("tone", std::move(samples), 44100, 1);
}

void BM_MixerFrame(benchmark::State& state) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    auto& audio = engine.AddSystem<eng::AudioSystem>(eng::AudioOutput::Null);
    auto loop = Tone(2), shot = Tone(0.2f);
    eng::Scene& scene = engine.scenes().activeScene();
    std::vector<eng::AudioSource*> sources;
    scene.BeginBuild();
    for (int i = 0; i < state.range(0); ++i) {
        eng::GameObject* car = scene.CreateObject("Car");
        car->transform()->SetPosition({float(i) * 3, 0, 10});
        auto* s = car->AddComponent<eng::AudioSource>();
        s->clip = loop;
        s->loop = true;
        s->spatialBlend = 1;
        sources.push_back(s);
    }
    scene.EndBuild();
    // One whole frame runs untimed, so the new objects' first-frame work stays out of the
    // measurement.
    engine.Frame(1.0 / 60);
    size_t frame = 0;
    for (auto _ : state) {
        // Each frame picks the next source in turn, so there must be at least one. In frame 250
        // with 100 sources, source 50 gets pitch 1.05.
        sources[frame % sources.size()]->pitch = 1.0f + 0.001f * float(frame % 100);
        sources[frame % sources.size()]->PlayOneShot(shot, 0.5f);
        // The loop calls only FrameEnd, not the engine's Frame, so the clock is moved on by hand.
        engine.time().realtimeSinceStartup += 1.0 / 60;
        audio.FrameEnd();
        ++frame;
    }
    state.counters["voices"] = double(audio.Voices().size());
}
BENCHMARK(BM_MixerFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
