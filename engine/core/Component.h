#pragma once
#include <cstddef>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;

/// Something attached to a game object. The owning object runs its lifecycle: Awake once when the
/// object is first active, OnEnable / OnDisable whenever "enabled in an active object" changes,
/// OnDestroy once before it is freed.
class Component : public Object {
public:
    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    /// Turns the component on or off; OnEnable / OnDisable run at once if its object is active.
    void SetEnabled(bool value);
    /// True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return live_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Engine-side hooks, run before the user's OnEnable and after the user's OnDisable, so an
    /// engine component (a collider, a renderer) registers with its system no matter what a
    /// subclass overrides.
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    /// Called when the owning object leaves the active hierarchy (not when only disabled).
    virtual void EngineDeactivated() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class DestroyQueue;
    friend class ComponentIndex;
    /// Brings `live_` in line with the object's state, running Awake / OnEnable / OnDisable.
    void Refresh();
    /// Runs OnDisable (if live) as the first half of destruction.
    void RunShutdown();
    void RunDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    size_t indexSlot_ = 0;  // place in its scene's list of components of its type
};

}  // namespace eng
