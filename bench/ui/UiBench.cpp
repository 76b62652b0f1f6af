// Cost of the UI per frame on a busy screen: a level grid of 60 themed buttons (300 UI
// elements), a HUD with bars and a ticking timer label.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Screen {
    eng::Text* timer = nullptr;
    eng::Image* fuel = nullptr;
};

Screen BuildScreen(eng::Scene& scene) {
    Screen out;
    const eng::Theme& theme = eng::Theme::Get();
    scene.BeginBuild();
    eng::GameObject* canvas = theme.MakeCanvas(scene, "Canvas");
    eng::GameObject* grid = eng::CreateUiObject(scene, "Grid", canvas->transform());
    grid->GetComponent<eng::RectTransform>()->Stretch(100, 100, 100, 200);
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->cellSize = {150, 120};
    layout->spacing = {20, 20};
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    for (int i = 0; i < 60; ++i) {
        // Shadow, edge, face and label: four elements plus the button's root.
        theme.MakeTextButton(grid->transform(), "Level " + std::to_string(i), std::to_string(i + 1),
                             theme.palette.primary, theme.palette.primaryDark, {150, 120});
    }
    out.fuel =
        theme.MakeFillBar(canvas->transform(), "Fuel", {400, 40}, theme.palette.success, 0.5f);
    out.timer =
        theme.MakeLabel(canvas->transform(), "Timer", "00:00", eng::Theme::TextStyle::Number);
    scene.EndBuild();
    return out;
}

struct Fixture {
    Fixture() {
        eng::log::SetQuiet(true);
        input = &engine.AddSystem<eng::InputSystem>();
        engine.scenes().Register("Bench", [](eng::Scene&) {});
        engine.scenes().LoadSceneNow("Bench");
        screen = BuildScreen(engine.scenes().activeScene());
        ui = eng::UiSystem::Current();
    }
    void Tick(int frame) {
        // What changes every frame in play: the timer label and a bar.
        screen.timer->text =
            std::to_string(frame / 60 / 60 % 60) + ":" + std::to_string(frame / 60 % 60);
        screen.fuel->SetFillAmount(static_cast<float>(frame % 1000) / 1000.0f);
    }
    eng::Engine engine;
    eng::InputSystem* input = nullptr;
    eng::UiSystem* ui = nullptr;
    Screen screen;
};

/// Layout, pointer events and the draw list: the UI's whole CPU share of a frame.
void BM_UiUpdateAndDrawList(benchmark::State& state) {
    Fixture f;
    int frame = 0;
    for (auto _ : state) {
        f.Tick(frame++);
        f.ui->FrameStart();
        const eng::UiDrawList& list = f.ui->BuildDrawList(1920, 1080);
        benchmark::DoNotOptimize(list.indices().data());
    }
    state.counters["elements"] = static_cast<double>(f.ui->elementCount());
    state.counters["triangles"] = static_cast<double>(f.ui->drawList().indices().size() / 3);
    state.counters["draws"] = static_cast<double>(f.ui->drawList().commands().size());
}
BENCHMARK(BM_UiUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

/// The same plus GL submission through the renderer's overlay (offscreen, llvmpipe).
void BM_UiFrameWithGl(benchmark::State& state) {
    eng::log::SetQuiet(true);
    eng::Engine engine;
    engine.AddSystem<eng::InputSystem>();
    auto& renderer = engine.AddSystem<eng::Renderer>(
        eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 1920, 1080});
    if (!renderer.hasGL()) {
        state.SkipWithError("no GL offscreen context");
        return;
    }
    engine.scenes().Register("Bench", [](eng::Scene&) {});
    engine.scenes().LoadSceneNow("Bench");
    Screen screen = BuildScreen(engine.scenes().activeScene());
    engine.Frame(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        screen.timer->text = std::to_string(frame++);
        engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_UiFrameWithGl)->Unit(benchmark::kMillisecond);

}  // namespace
