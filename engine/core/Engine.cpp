#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) {
    g_current = this;
    scenes_ = std::make_unique<SceneManager>();
    scenes_->sceneLoaded.Subscribe(this, &Engine::OnSceneLoaded);
}

void Engine::OnSceneLoaded(Scene& /*scene*/) {
    TakeInScene();
}

void Engine::TakeInScene() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->SceneLoaded();
}

Engine::~Engine() {
    // Scenes go first: their components still talk to the systems while they shut down.
    scenes_->UnloadAll();
    destroyQueue_.Flush();
    while (!systems_.empty()) systems_.pop_back();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running: create an eng::Engine first");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::Frame(double realDt) {
    if (application_.paused()) {
        // In the background nothing of the game runs: no game time, no physics, no drawing.
        // Only the wall clock goes on, so the time away shows when the game comes back.
        time_.realtimeSinceStartup += realDt;
        return;
    }
    ++time_.frameCount;
    // Indexed loops: a hook (a UI canvas waking, say) may add a system while they run.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FrameStart();
    scenes_->Tick();

    const float unscaled =
        static_cast<float>(std::min(realDt, static_cast<double>(time_.maximumDeltaTime)));
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup += realDt;

    behaviours_.RunStarts();
    FixedSteps();
    behaviours_.RunStarts();
    behaviours_.RunUpdate();
    routines_.ResumeFrameWaits();
    routines_.RunInvokes();
    destroyQueue_.RunTimed();
    behaviours_.RunLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FrameEnd();
    routines_.ResumeEndOfFrame();
    destroyQueue_.Flush();
    scenes_->ApplyPending();
}

void Engine::StartPending() {
    behaviours_.RunStarts();
    TakeInScene();
}

void Engine::FixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // A small tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (step > 0 && fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        behaviours_.RunFixedUpdate();
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->FixedStep(time_.fixedDeltaTime);
        routines_.ResumeFixedStep();
        time_.inFixedStep = false;
    }
}

void Engine::RunFrames(int count, double realDt) {
    for (int i = 0; i < count; ++i) Frame(realDt);
}

void Engine::RunSeconds(double seconds, double realDt) {
    const double end = time_.realtimeSinceStartup + seconds - 1e-9;
    while (time_.realtimeSinceStartup < end) Frame(realDt);
}

// --- Time facade ------------------------------------------------------------------------------

TimeState& Time::State() {
    return Engine::Current().time();
}
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::time() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
uint64_t Time::frameCount() {
    return State().frameCount;
}

}  // namespace eng
