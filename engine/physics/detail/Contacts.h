#pragma once
// Turns the contact manifolds of one step into trigger enter / stay / exit and collision
// enter / stay / exit messages. Pairs are keyed by handles so a destroyed collider is never
// touched.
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
    /// Reads the dispatcher's manifolds after a step.
    void Collect(btCollisionDispatcher& dispatcher);
    /// Sends every message of the step collected last.
    void Dispatch();
    /// Forgets every pair that involves `collider` without sending anything: a collider that
    /// is switched off or destroyed inside a trigger has not left it.
    void Forget(Handle collider);
    void Clear();

private:
    /// Two colliders touching: the solid pair of a collision.
    struct Record {
        PairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vec3 velocityA{0}, velocityB{0};     // each side's body just before the step
        Vec3 relative{0};                    // velocity of b relative to a at the first point
        std::vector<ContactPoint> contacts;  // as seen from a
    };
    /// Everything one pair of objects has overlapping in triggers: the zone's object and the
    /// other side's body (or object, without a body). Its collider pairs are kept in the order
    /// they began overlapping; the first is the one the messages name.
    struct Zone {
        PairKey objects;
        std::vector<PairKey> colliders;
    };
    void AddContact(const btPersistentManifold& m, const btManifoldPoint& p);
    void GroupTriggers();

    std::vector<PairKey> triggers_;  // collider pairs overlapping in a trigger this step
    std::vector<Zone> zones_, previousZones_;
    std::vector<PairKey> touching_, previousTouching_;
    std::vector<Record> records_;
    std::vector<Handle> pendingForget_;
    bool dispatching_ = false;
};

}  // namespace eng::detail
