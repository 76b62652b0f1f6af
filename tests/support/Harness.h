#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/Preferences.h"

namespace test {

/// Boots a headless engine with input (and a scripted input source), an in-memory preference
/// store and a fixed frame time, builds a fixture scene and steps it. One per test.
class Harness {
public:
    explicit Harness(double frameDt = 1.0 / 60.0);
    ~Harness();

    eng::Engine& engine() { return *engine_; }
    eng::Scene& scene() { return engine_->scenes().activeScene(); }
    eng::InputSystem& input() { return *input_; }
    eng::ScriptedInput& script() { return *script_; }
    eng::Preferences& prefs() { return *prefs_; }
    double frameDt() const { return frameDt_; }
    /// Swaps the in-memory store for one kept in `path` (saved values survive the harness).
    void UsePreferencesFile(const std::string& path);

    /// Registers `builder` as scene `name` and loads it at once.
    void Load(const std::string& name, std::function<void(eng::Scene&)> builder);
    /// Builds objects into the active scene inside one build, so they wake together.
    void Build(const std::function<void(eng::Scene&)>& builder);

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    /// Steps until `done` holds or `maxSeconds` of frames have run; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);

private:
    double frameDt_;
    std::unique_ptr<eng::Preferences> prefs_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::ScriptedInput> script_;
    eng::InputSystem* input_ = nullptr;
};

}  // namespace test
