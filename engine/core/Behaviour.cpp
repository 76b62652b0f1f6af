/*
 * Connects a scripted component to the engine's behaviour registry and routine scheduler. Enabling
 * and disabling add and remove it from the registry, while routines and delayed calls are filed
 * under its pointer, which is why the destructor must clear both.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

Behaviour::~Behaviour() {
    if (Engine* e = Engine::TryCurrent()) {
        e->behaviours().Remove(this);
        e->routines().Forget(this);
    }
}

void Behaviour::EngineEnable() {
    Engine::Current().behaviours().Add(this);
}

void Behaviour::EngineDisable() {
    Engine::Current().behaviours().Remove(this);
}

// Routines end when the object is deactivated; EngineDisable leaves them alone, so disabling just
// the behaviour does not stop them here.
void Behaviour::EngineDeactivated() {
    StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's active state is checked, so a disabled behaviour on an active object can
    // still start one.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        log::Error("StartRoutine on inactive object '{}': activate it first",
                   gameObject() ? gameObject()->name() : std::string("?"));
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::TryCurrent()) e->routines().StopAll(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return Engine::Current().routines().IsRunning(handle);
}

void Behaviour::Invoke(std::function<void()> fn, float delay) {
    Engine::Current().routines().Invoke(this, std::move(fn), delay, 0);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    Engine::Current().routines().Invoke(this, std::move(fn), delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    Engine::Current().routines().CancelInvokes(this);
}

bool Behaviour::IsInvoking() const {
    return Engine::Current().routines().IsInvoking(this);
}

void Behaviour::Expose(std::string name, std::function<void()> fn) {
    exposed_.emplace_back(std::move(name), std::move(fn));
}

bool Behaviour::HandleMessage(std::string_view name) {
    for (auto& [n, fn] : exposed_) {
        if (n == name) {
            // Called through a copy because the function may call Expose, and growing exposed_
            // would destroy the stored one while it runs.
            auto call = fn;
            call();
            return true;
        }
    }
    return false;
}

}  // namespace eng
