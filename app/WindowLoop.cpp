/*
 * Drives the engine from an SDL window in real time. Each pass refreshes the sizes SdlInput scales
 * by, empties the event queue, reads the game controller, measures the time since the last pass
 * and runs one engine frame with it. Quit requests and the two limits are looked at only between
 * frames.
 */
#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdlib>

#include "app/FullscreenToggle.h"
#include "app/Options.h"
#include "app/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/FrameStatistics.h"
#include "engine/render/Renderer.h"

namespace app {

// Looks only at the environment and opens no connection; a variable set to an empty string counts
// as not set.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunWindowed(eng::Engine& engine, eng::Renderer& renderer, const Options& options,
                eng::FrameStatistics* stats) {
    auto* window = static_cast<SDL_Window*>(renderer.nativeWindow());
    eng::InputSystem* input = engine.GetSystem<eng::InputSystem>();
    // Checked before any SDL subsystem is started, so this return has nothing to shut down.
    if (!window || !input) {
        eng::log::Error("windowed run needs a window and an input system");
        return 1;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SdlInput sdl(*input, engine.application());
    SDL_StartTextInput();
    FitWindowToDisplay(window);
    FullscreenToggle fullscreen(window);

    // -1 stands for no limit. With --frames 3 the passes 0, 1 and 2 run.
    const long maxFrames = options.frames ? *options.frames : -1;
    const double maxSeconds = options.seconds ? *options.seconds : -1.0;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    for (long frame = 0; !engine.application().quitRequested(); ++frame) {
        if (maxFrames >= 0 && frame >= maxFrames) break;
        if (maxSeconds >= 0 && elapsed >= maxSeconds) break;
        // Read anew on each pass because F11 or the user can resize the window.
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        sdl.SetWindowSize(ww, wh, dw, dh);
        // Also picks up the event that ended the background wait below, which leaves it queued.
        // Skipping key repeats makes a held F11 switch once.
        for (SDL_Event e; SDL_PollEvent(&e);) {
            sdl.Handle(e);
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11)
                fullscreen.Toggle();
        }
        // In the background the game does not run: wait for the window to come back rather
        // than spin (the engine's frames do nothing then but keep the wall clock).
        if (engine.application().paused()) SDL_WaitEventTimeout(nullptr, 100);
        sdl.PollGamepad();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / ticks;
        last = now;
        elapsed += dt;
        // The interval that ended now belongs to the frame drawn before it.
        if (stats && frame > 0) stats->Add(dt * 1000.0, renderer.stats());
        engine.Frame(dt);
    }
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    eng::log::Info("window closed after {} frames, {:.1f} s", engine.time().frameCount, elapsed);
    return 0;
}

}  // namespace app
