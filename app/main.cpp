// The executable: reads the command line, boots the engine and runs the loop.
#include <cstdio>

#include "app/Demos.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"

namespace {

int RunHeadless(eng::Engine& engine, const app::Options& options) {
    // No window: a fixed frame time keeps every run the same. Without a limit the demo runs
    // for five seconds of simulated time.
    const double dt = options.frameDt;
    long frames = options.frames ? *options.frames : 0;
    if (!options.frames) frames = static_cast<long>((options.seconds ? *options.seconds : 5.0) / dt + 0.5);
    for (long i = 0; i < frames && !engine.application().quitRequested(); ++i) engine.Frame(dt);
    eng::log::Info("headless run done: {} frames, {:.2f} s of game time", engine.time().frameCount,
                   engine.time().time);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    eng::log::OpenFile(eng::UserDataFolder() + "/citybus.log");
    eng::Preferences prefs(options.prefsPath.empty() ? eng::UserDataFolder() + "/prefs.sqlite" : options.prefsPath);
    eng::Preferences::SetCurrent(&prefs);

    eng::Engine engine;
    engine.AddSystem<eng::InputSystem>();
    engine.application().quitting.Subscribe(+[] { eng::PlayerPrefs::Save(); });
    app::RegisterDemos(engine.scenes());
    if (!engine.scenes().LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "error: unknown scene '%s'\n", options.scene.c_str());
        return 2;
    }

    const int code = RunHeadless(engine, options);
    engine.application().NotifyQuit();
    return code;
}
