#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BehaviourRegistry.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {

/// A subsystem plugged into the frame (input, physics, rendering, audio). Hooks run in the
/// order the systems were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any fixed step: poll input here.
    virtual void FrameStart() {}
    /// One fixed step, after every FixedUpdate: step physics and send its messages here.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate: render and send visibility messages, mix audio.
    virtual void FrameEnd() {}
    /// A scene was just built: take in what it brought now, as part of the load, so the
    /// scene's first frame does not pay for it (physics places the new colliders here).
    virtual void SceneLoaded() {}
};

/// The running engine: clock, behaviours, sequences, scenes and systems, and the frame loop.
/// One exists at a time; behaviours reach it through Engine::Current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that is running; asserts that there is one.
    static Engine& Current();
    static Engine* TryCurrent();

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    BehaviourRegistry& behaviours() { return behaviours_; }
    SceneManager& scenes() { return *scenes_; }
    DestroyQueue& destroyQueue() { return destroyQueue_; }
    Application& application() { return application_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back({&typeid(T), std::move(system)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        // Components ask for their system each time they switch on. Comparing type names costs a
        // string compare per system passed; the type's own record is found by address first.
        for (const auto& [type, system] : systems_)
            if (type == &typeid(T)) return static_cast<T*>(system.get());
        for (const auto& [type, system] : systems_)
            if (*type == typeid(T)) return static_cast<T*>(system.get());
        return nullptr;
    }

    /// Runs one frame in the engine's fixed order; `realDt` is the device time that passed.
    void Frame(double realDt);
    void RunFrames(int count, double realDt = 1.0 / 60.0);
    /// Runs frames of `realDt` until `seconds` of device time have passed.
    void RunSeconds(double seconds, double realDt = 1.0 / 60.0);
    /// Runs now the Start of every behaviour waiting for its first frame, then lets the systems
    /// take in what those Starts changed as they take in a loaded scene. A level's Starts switch
    /// whole routes on and off; run right after its load, that work lands in the load (behind the
    /// loading screen) instead of the first frame the player sees. Start still runs once, after
    /// every Awake and OnEnable of the scene and before the first Update.
    void StartPending();

private:
    void FixedSteps();
    void OnSceneLoaded(Scene& scene);
    /// Every system's SceneLoaded: what a load (or a level's Starts) made is taken in now.
    void TakeInScene();

    TimeState time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    BehaviourRegistry behaviours_;
    DestroyQueue destroyQueue_;
    Application application_;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineSystem>>> systems_;
    std::unique_ptr<SceneManager> scenes_;
    Engine* previous_ = nullptr;
};

}  // namespace eng
