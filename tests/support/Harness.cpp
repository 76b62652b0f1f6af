/*
 * Owns one engine with its input and preferences and advances it in fixed frames, so a test
 * decides how much time passes. The constructor makes the preference store current before it
 * creates the engine, and every stepping method passes the same frame time.
 */
#include "tests/support/Harness.h"

#include "engine/log/Log.h"

namespace test {

Harness::Harness(double frameDt) : frameDt_(frameDt) {
    eng::log::SetQuiet(true);
    prefs_ = std::make_unique<eng::Preferences>("");
    eng::Preferences::SetCurrent(prefs_.get());
    engine_ = std::make_unique<eng::Engine>();
    input_ = &engine_->AddSystem<eng::InputSystem>();
    script_ = std::make_unique<eng::ScriptedInput>(*input_);
}

Harness::~Harness() {
    // The engine goes first, so its teardown still finds a current preference store.
    engine_.reset();
    eng::Preferences::SetCurrent(nullptr);
}

void Harness::UsePreferencesFile(const std::string& path) {
    prefs_ = std::make_unique<eng::Preferences>(path);
    eng::Preferences::SetCurrent(prefs_.get());
}

void Harness::Load(const std::string& name, std::function<void(eng::Scene&)> builder) {
    // A name already registered keeps its first builder, and the new one is ignored.
    if (engine_->scenes().BuildIndexOf(name) < 0)
        engine_->scenes().Register(name, std::move(builder));
    engine_->scenes().LoadSceneNow(name);
}

void Harness::Build(const std::function<void(eng::Scene&)>& builder) {
    eng::Scene& s = scene();
    s.BeginBuild();
    builder(s);
    s.EndBuild();
}

void Harness::Step(int frames) {
    engine_->RunFrames(frames, frameDt_);
}

void Harness::StepSeconds(double seconds) {
    engine_->RunSeconds(seconds, frameDt_);
}

bool Harness::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = engine_->time().realtimeSinceStartup + maxSeconds;
    while (engine_->time().realtimeSinceStartup < end) {
        // Tested before each frame, so a condition that already holds runs none.
        if (done()) return true;
        engine_->Frame(frameDt_);
    }
    return done();
}

}  // namespace test
