// The executable: reads the command line, boots the engine and runs the loop (a window when a
// display exists, otherwise headless; offscreen renders without a display for screenshots).
#include <chrono>
#include <cstdio>

#include "app/Demos.h"
#include "app/Options.h"
#include "app/WindowLoop.h"
#include "app/demos/AutopilotRun.h"
#include "app/demos/DemoDrive.h"
#include "app/demos/FreeRideLaps.h"
#include "app/demos/MenuPilot.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFile.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/FrameStatistics.h"
#include "engine/render/GpuState.h"
#include "engine/render/Renderer.h"
#include "engine/store/Preferences.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/analytics/EventLog.h"

namespace {

/// One fixed-step frame, timed for the statistics. Offscreen nothing waits for the picture, so
/// the timed frame waits until the rasteriser has drawn it: the figure is the frame's whole cost.
void TimedFrame(eng::Engine& engine, double dt, const eng::Renderer& renderer,
                eng::FrameStatistics& stats) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(dt);
    if (renderer.hasGL()) eng::gpu::WaitIdle();
    const auto end = std::chrono::steady_clock::now();
    stats.Add(std::chrono::duration<double, std::milli>(end - start).count(), renderer.stats());
}

int RunFixedStep(eng::Engine& engine, const app::Options& options, const eng::Renderer& renderer,
                 eng::FrameStatistics* stats) {
    // Headless and offscreen: a fixed frame time keeps every run the same. Without a limit the
    // run lasts five seconds of simulated time.
    const double dt = options.frameDt;
    long frames = options.frames ? *options.frames : 0;
    if (!options.frames)
        frames = static_cast<long>((options.seconds ? *options.seconds : 5.0) / dt + 0.5);
    for (long i = 0; i < frames && !engine.application().quitRequested(); ++i) {
        if (stats)
            TimedFrame(engine, dt, renderer, *stats);
        else
            engine.Frame(dt);
    }
    eng::log::Info("fixed-step run done: {} frames, {:.2f} s of game time",
                   engine.time().frameCount, engine.time().time);
    return 0;
}

eng::RenderSettings::Mode ChooseMode(const app::Options& options) {
    using Mode = eng::RenderSettings::Mode;
    if (options.headless) return Mode::Headless;
    if (options.offscreen) return Mode::Offscreen;
    if (app::DisplayAvailable()) return Mode::Windowed;
    return options.screenshot.empty() ? Mode::Headless : Mode::Offscreen;
}

/// The autopilot plays a career level from the menu, as a player starts one: the menu's buttons.
bool ThroughTheMenu(const app::Options& options) {
    return options.level && options.mode != "free" && (options.autopilot || options.autopilotKeys);
}

/// Starts what the command line asks for: --scene, else the level asked for (through the one
/// level start; the demo drive finds the start button already pressed; the autopilot starts its
/// level from the main menu's buttons), else the start-up scene (the first launch's birth-year
/// question, then the main menu).
bool StartFirstScene(eng::Engine& engine, const app::Options& options) {
    if (!options.scene.empty()) return engine.scenes().LoadSceneNow(options.scene);
    if (!options.level) return engine.scenes().LoadSceneNow("Startup");
    if (ThroughTheMenu(options)) return engine.scenes().LoadSceneNow("MainMenu");
    LevelChoice choice =
        options.mode == "free" ? LevelChoice::FreeRide() : LevelChoice::Career(*options.level);
    // A level started here opens as from the menu, intro included; the autopilot skips it.
    choice.intro = true;
    const bool driven = options.autopilot || options.autopilotKeys || options.demoDrive;
    return StartLevel(engine, choice, driven ? StartPress::Now : StartPress::Player);
}

/// The run of the game; throws eng::DataError on a bad data file.
int Run(const app::Options& options) {
    eng::log::OpenFile(GameDataFolder() + "/citybus.log");
    // Which copy of the data a run uses is the first question about an installed game.
    eng::log::Info("citybus " CITYBUS_VERSION ", assets in {}", eng::AssetRoot());
    eng::Preferences prefs(options.prefsPath.empty() ? GameDataFolder() + "/prefs.sqlite"
                                                     : options.prefsPath);
    // A store named on the command line is one the caller expects to be used: stop rather
    // than play a run whose progress goes nowhere (the store logged why). The default store
    // only warns.
    if (prefs.refused() && !options.prefsPath.empty()) return 2;
    eng::Preferences::SetCurrent(&prefs);

    eng::Engine engine;
    const eng::RenderSettings::Mode mode = ChooseMode(options);
    pkg::analytics::FileEventLog analytics(GameDataFolder() + "/analytics.log");
    const bool windowed = mode == eng::RenderSettings::Mode::Windowed;
    eng::Renderer& renderer = *BootGame(
        engine,
        GameBootOptions{
            &analytics, windowed ? eng::AudioOutput::Auto : eng::AudioOutput::Null,
            eng::RenderSettings{mode, options.width, options.height, "City Bus", options.vsync},
            options.adverts});
    auto& input = *engine.GetSystem<eng::InputSystem>();
    // Pointer positions are pixels of the frame; the window loop keeps this up to date.
    if (renderer.mode() != eng::RenderSettings::Mode::Headless)
        input.SetScreenSize(eng::Vec2(renderer.width(), renderer.height()));
    app::RegisterDemos(engine.scenes());
    if (!StartFirstScene(engine, options)) {
        std::fprintf(stderr, "error: unknown scene or level\n");
        return 2;
    }
    if (options.demoDrive) app::StartDemoDrive(engine);
    const bool autopilot = options.autopilot || options.autopilotKeys;
    if (!options.menuShotDir.empty()) app::StartMenuTour(engine, options.menuShotDir);
    if (options.autopilot && options.mode == "free") {
        app::StartFreeRideLaps(engine);
    } else if (autopilot) {
        const auto driver =
            options.autopilotKeys ? app::AutopilotDriver::Keys : app::AutopilotDriver::Controller;
        app::StartLevelThroughMenu(engine, *options.level, [&engine, options, driver] {
            app::StartAutopilotRun(engine, 900.0, options.shotDir, driver);
        });
    }

    eng::FrameStatistics stats;
    eng::FrameStatistics* recording = options.stats ? &stats : nullptr;
    int code = renderer.mode() == eng::RenderSettings::Mode::Windowed
                   ? app::RunWindowed(engine, renderer, options, recording)
                   : RunFixedStep(engine, options, renderer, recording);
    if (recording) {
        std::printf("%s\n", stats.Summary().c_str());
        std::fflush(stdout);
        eng::log::Info("{}", stats.Summary());
    }
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) code = 1;
    if (app::AutopilotExitCode() != 0) code = app::AutopilotExitCode();
    if (app::FreeRideLapsExitCode() != 0) code = app::FreeRideLapsExitCode();
    engine.application().NotifyQuit();
    if (!prefs.Saved()) {
        eng::log::Error("progress could not be saved to {}", prefs.path());
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    // An autopilot run lasts until the level ends (it gives up on its own after 15 minutes).
    const bool autopilot = options.autopilot || options.autopilotKeys;
    if (autopilot && !options.seconds && !options.frames) options.seconds = 1000.0;
    try {
        return Run(options);
    } catch (const eng::DataError& e) {
        // The data files ship with the game: one broken is a clear message, never an abort.
        eng::log::Error("bad game data: {}", e.what());
        return 2;
    } catch (const eng::NoUserDataFolder& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
}
