#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Behaviour;

/// The live behaviours (enabled, in active objects) in the order they were enabled, and those
/// still waiting for Start. Walking it tolerates behaviours being enabled or disabled mid-walk.
class BehaviourRegistry {
public:
    void Add(Behaviour* b);
    void Remove(Behaviour* b);
    size_t Count() const { return live_.size() - holes_; }

    void RunStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    template <class Fn>
    void ForEach(Fn&& fn) {
        Walk([&](Behaviour* b) { fn(b); });
    }

private:
    template <class Fn>
    void Walk(Fn&& fn) {
        if (walking_ == 0) Compact();
        ++walking_;
        // Behaviours enabled during the walk are appended and wait for the next one.
        const size_t n = live_.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = live_[i]) fn(b);
        if (--walking_ == 0) Compact();
    }
    void Compact();

    std::vector<Behaviour*> live_;
    std::vector<Behaviour*> pendingStart_;
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace eng
