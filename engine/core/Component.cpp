#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Refresh();
}

void Component::Refresh() {
    if (destroyed_ || !owner_) return;
    const bool active = owner_->activeInHierarchy() && !owner_->IsBuilding();
    if (active && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have switched the object or the component off again.
        if (destroyed_ || !owner_->activeInHierarchy()) return;
    }
    const bool want = active && enabled_ && awoken_;
    if (want == live_) return;
    live_ = want;
    if (want) {
        EngineEnable();
        OnEnable();
    } else {
        OnDisable();
        EngineDisable();
    }
}

void Component::RunShutdown() {
    if (destroyed_ || !live_) return;
    live_ = false;
    OnDisable();
    EngineDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    if (live_) {
        live_ = false;
        OnDisable();
        EngineDisable();
    }
    EngineDeactivated();
    destroyed_ = true;
    // Only a component that woke gets OnDestroy, as an object that was never active never ran.
    if (awoken_) OnDestroy();
}

}  // namespace eng
