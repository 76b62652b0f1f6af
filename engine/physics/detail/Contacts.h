#pragma once
// Turns the contact manifolds of one step into trigger enter / stay / exit and collision enter
// messages. Pairs are keyed by collider handles so a destroyed collider is never touched.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/Bullet.h"

namespace eng::detail {

struct PairKey {
    Handle a, b;  // a sorts before b
    bool operator==(const PairKey&) const = default;
};
bool operator<(const PairKey& x, const PairKey& y);

class ContactTracker {
public:
    /// Reads the dispatcher's manifolds after a step and sends every message.
    void Collect(btCollisionDispatcher& dispatcher);
    void Dispatch();
    /// Forgets every pair that involves `collider` without sending anything: a collider that
    /// is switched off or destroyed inside a trigger has not left it.
    void Forget(Handle collider);
    void Clear();

private:
    struct Record {
        PairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vec3 relative{0};                    // velocity of b relative to a
        std::vector<ContactPoint> contacts;  // as seen from a
    };
    void AddContact(const btPersistentManifold& m, const btManifoldPoint& p);

    std::vector<PairKey> triggers_, previousTriggers_;
    std::vector<PairKey> touching_, previousTouching_;
    std::vector<Record> records_;
    std::vector<Handle> pendingForget_;
    bool dispatching_ = false;
};

}  // namespace eng::detail
