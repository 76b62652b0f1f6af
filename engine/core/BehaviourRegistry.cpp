#include "engine/core/BehaviourRegistry.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace eng {

void BehaviourRegistry::Add(Behaviour* b) {
    b->registryIndex_ = static_cast<int>(live_.size());
    live_.push_back(b);
    if (!b->started_) pendingStart_.push_back(b);
}

void BehaviourRegistry::Remove(Behaviour* b) {
    if (b->registryIndex_ < 0) return;
    live_[static_cast<size_t>(b->registryIndex_)] = nullptr;
    b->registryIndex_ = -1;
    ++holes_;
    // Left as a hole: the next walk closes them all in one pass, so switching off a crowd
    // outside a walk (a trigger handler hiding the traffic) is not one pass per behaviour.
    if (!pendingStart_.empty())
        std::replace(pendingStart_.begin(), pendingStart_.end(), b,
                     static_cast<Behaviour*>(nullptr));
}

void BehaviourRegistry::Compact() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (Behaviour* b : live_) {
        if (!b) continue;
        b->registryIndex_ = static_cast<int>(out);
        // Writing never overtakes reading, so order is kept: [A, null, C] becomes [A, C] and C's
        // index drops from 2 to 1.
        live_[out++] = b;
    }
    live_.resize(out);
    holes_ = 0;
}

void BehaviourRegistry::RunStarts() {
    // Start may enable more behaviours, whose Start also runs before their first Update.
    while (!pendingStart_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        for (Behaviour* b : batch) {
            // Remove cannot null entries already swapped into batch, so an earlier Start may have
            // disabled this one.
            if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void BehaviourRegistry::RunUpdate() {
    Walk([](Behaviour* b) {
        if (b->started_) b->Update();
    });
}

void BehaviourRegistry::RunFixedUpdate() {
    Walk([](Behaviour* b) {
        if (b->started_) b->FixedUpdate();
    });
}

void BehaviourRegistry::RunLateUpdate() {
    Walk([](Behaviour* b) {
        if (b->started_) b->LateUpdate();
    });
}

}  // namespace eng
