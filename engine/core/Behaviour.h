#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
struct Collision;

/// A scripted component. Besides the Component lifecycle it gets Start (once, before its first
/// Update, only while enabled), the per-frame and per-step callbacks, physics and visibility
/// messages, timed sequences and delayed calls.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Starts a timed sequence owned by this behaviour; it runs to its first wait immediately.
    /// Refused (null handle, log line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    /// Calls `fn` after `delay` seconds of game time; cancelled when the behaviour is destroyed.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke();
    bool IsInvoking() const;

    /// Makes `fn` callable by name through GameObject::SendMessage (animation events use it).
    void Expose(std::string name, std::function<void()> fn);
    bool HandleMessage(std::string_view name);

    // Messages, called by the engine. Override what you need.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDeactivated() override;

private:
    friend class BehaviourRegistry;
    int registryIndex_ = -1;
    bool started_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> exposed_;
};

}  // namespace eng
