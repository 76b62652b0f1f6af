#include "engine/physics/detail/Contacts.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/State.h"

namespace eng::detail {

namespace {

// Bullet keeps points a little outside the surface; only real touches count.
constexpr btScalar kTouchDistance = 0.005f;

bool Less(Handle x, Handle y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

PairKey MakeKey(Collider* x, Collider* y) {
    Handle hx = x->handle(), hy = y->handle();
    return Less(hx, hy) ? PairKey{hx, hy} : PairKey{hy, hx};
}

Collider* Resolve(Handle h) {
    return Ref<Collider>(static_cast<Collider*>(HandleTable::Get().Resolve(h))).Get();
}

// Messages go to the collider's object and to its body's object, and only to behaviours that
// are switched on: a behaviour switched off hears nothing, as it gets no Update either.
template <class Fn>
void SendTo(Collider* c, Fn&& fn) {
    GameObject* own = c->gameObject();
    Rigidbody* body = c->attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    const Handle self = c->handle();
    for (GameObject* go : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!go) continue;
        const Handle goHandle = go->handle();
        // By index: a handler may add components while we walk them.
        for (size_t i = 0; i < go->components().size(); ++i) {
            if (!HandleTable::Get().Resolve(goHandle) || !go->activeInHierarchy()) break;
            if (!HandleTable::Get().Resolve(self) || !c->isActiveAndEnabled()) return;
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (b && b->isActiveAndEnabled()) fn(*b);
        }
    }
}

/// Calls `fn(self, other)` for each side of a pair whose colliders are both still live and
/// switched on; a handler that switches one off stops the other side's message.
template <class Fn>
void ForBothSides(const PairKey& k, Fn&& fn) {
    for (int side = 0; side < 2; ++side) {
        Collider* self = Resolve(side == 0 ? k.a : k.b);
        Collider* other = Resolve(side == 0 ? k.b : k.a);
        if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
        fn(*self, *other);
    }
}

const PhysicsLink* BodyLink(const btCollisionObject* o) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    if (!rb || rb->isStaticObject()) return nullptr;
    const PhysicsLink* link = LinkOf(o);
    return link && link->body ? link : nullptr;
}

Vec3 CentreVelocity(const btCollisionObject* o) {
    const PhysicsLink* link = BodyLink(o);
    return link ? link->preVelocity : Vec3(0);
}

Vec3 PointVelocity(const btCollisionObject* o, const btVector3& point) {
    const PhysicsLink* link = BodyLink(o);
    if (!link) return Vec3(0);
    return link->preVelocity + glm::cross(link->preAngular, ToVec(point) - link->preCenter);
}

/// The object a collider stands for in a trigger pair: a trigger stands for its own object
/// (two zones on one car are two zones); anything else for its body's object, so every
/// collider of one body counts as that body.
Handle Party(Collider* c, bool asTrigger) {
    if (asTrigger) return c->gameObject()->handle();
    Rigidbody* body = c->attachedRigidbody();
    return body ? body->gameObject()->handle() : c->gameObject()->handle();
}

/// The pair of objects a trigger overlap between `x` and `y` counts for. Of two triggers, the
/// one without a body is the zone.
PairKey ObjectsOf(Collider* x, Collider* y) {
    bool xZone = x->isTrigger();
    if (x->isTrigger() && y->isTrigger()) xZone = !x->attachedRigidbody() || y->attachedRigidbody();
    const Handle hx = Party(x, xZone), hy = Party(y, !xZone);
    return Less(hx, hy) ? PairKey{hx, hy} : PairKey{hy, hx};
}

Vec3 VelocityBeforeStep(const Collider& c) {
    const Rigidbody* body = c.attachedRigidbody();
    return body ? body->velocityBeforeStep() : Vec3(0);
}

Collision MakeCollision(Collider& other, Vec3 selfVelocity, Vec3 otherVelocity, Vec3 relative) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = other.gameObject();
    c.transform = other.transform();
    c.thisVelocity = selfVelocity;
    c.otherVelocity = otherVelocity;
    c.relativeVelocity = relative;
    return c;
}

}  // namespace

bool operator<(const PairKey& x, const PairKey& y) {
    if (!(x.a == y.a)) return Less(x.a, y.a);
    return Less(x.b, y.b);
}

void ContactTracker::AddContact(const btPersistentManifold& m, const btManifoldPoint& p) {
    const PhysicsLink* la = LinkOf(m.getBody0());
    const PhysicsLink* lb = LinkOf(m.getBody1());
    if (!la || !lb) return;
    Collider* a = la->ColliderAt(p.m_index0);
    Collider* b = lb->ColliderAt(p.m_index1);
    if (!a || !b || a == b) return;
    if (la->trigger || lb->trigger) {
        triggers_.push_back(MakeKey(a, b));
        return;
    }
    PairKey key = MakeKey(a, b);
    touching_.push_back(key);
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const Record& r) { return r.key == key; });
    if (it == records_.end()) {
        Record r{key, a, b};
        r.velocityA = CentreVelocity(m.getBody0());
        r.velocityB = CentreVelocity(m.getBody1());
        r.relative = PointVelocity(m.getBody1(), p.m_positionWorldOnB) -
                     PointVelocity(m.getBody0(), p.m_positionWorldOnA);
        records_.push_back(std::move(r));
        it = records_.end() - 1;
    }
    ContactPoint cp;
    cp.point = ToVec((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
    cp.normal = ToVec(p.m_normalWorldOnB);
    cp.separation = static_cast<float>(p.getDistance());
    cp.thisCollider = it->a;
    cp.otherCollider = it->b;
    if (it->a != a) {  // the record was opened from the other side
        cp.normal = -cp.normal;
    }
    it->contacts.push_back(cp);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    std::swap(touching_, previousTouching_);
    std::swap(zones_, previousZones_);
    triggers_.clear();
    touching_.clear();
    zones_.clear();
    records_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() <= kTouchDistance) AddContact(*m, p);
        }
    }
    for (auto* v : {&triggers_, &touching_}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::sort(records_.begin(), records_.end(),
              [](const Record& x, const Record& y) { return x.key < y.key; });
    GroupTriggers();
}

void ContactTracker::GroupTriggers() {
    for (const PairKey& k : triggers_) {
        Collider* a = Resolve(k.a);
        Collider* b = Resolve(k.b);
        if (!a || !b) continue;
        const PairKey objects = ObjectsOf(a, b);
        auto it = std::find_if(zones_.begin(), zones_.end(),
                               [&](const Zone& z) { return z.objects == objects; });
        if (it == zones_.end()) {
            zones_.push_back(Zone{objects, {}});
            it = zones_.end() - 1;
        }
        it->colliders.push_back(k);
    }
    std::sort(zones_.begin(), zones_.end(),
              [](const Zone& x, const Zone& y) { return x.objects < y.objects; });
    // Pairs that were already in keep their place ahead of the ones that just began.
    for (Zone& z : zones_) {
        auto prev =
            std::lower_bound(previousZones_.begin(), previousZones_.end(), z.objects,
                             [](const Zone& p, const PairKey& key) { return p.objects < key; });
        if (prev == previousZones_.end() || !(prev->objects == z.objects)) continue;
        std::vector<PairKey> ordered;
        for (const PairKey& k : prev->colliders)
            if (std::binary_search(z.colliders.begin(), z.colliders.end(), k)) ordered.push_back(k);
        for (const PairKey& k : z.colliders)
            if (std::find(ordered.begin(), ordered.end(), k) == ordered.end()) ordered.push_back(k);
        z.colliders = std::move(ordered);
    }
}

void ContactTracker::Dispatch() {
    // Handlers may switch colliders off, which asks to forget their pairs; that waits until the
    // walk is over, and every send checks first that both sides are still live.
    dispatching_ = true;
    auto wasTouching = [&](const PairKey& k) {
        return std::binary_search(previousTouching_.begin(), previousTouching_.end(), k);
    };
    // Collision enter for pairs touching now that did not touch in the previous step, stay for
    // the rest, then exit for pairs that no longer touch.
    for (const Record& r : records_) {
        const bool stay = wasTouching(r.key);
        ForBothSides(r.key, [&](Collider& self, Collider& other) {
            const bool fromA = &self == r.a;
            Collision c =
                MakeCollision(other, fromA ? r.velocityA : r.velocityB,
                              fromA ? r.velocityB : r.velocityA, fromA ? r.relative : -r.relative);
            for (ContactPoint p : r.contacts) {
                if (!fromA) {
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
                c.contacts.push_back(p);
            }
            if (stay)
                SendTo(&self, [&](Behaviour& b) { b.OnCollisionStay(c); });
            else
                SendTo(&self, [&](Behaviour& b) { b.OnCollisionEnter(c); });
        });
    }
    for (const PairKey& k : previousTouching_) {
        if (std::binary_search(touching_.begin(), touching_.end(), k)) continue;
        ForBothSides(k, [&](Collider& self, Collider& other) {
            const Vec3 mine = VelocityBeforeStep(self), theirs = VelocityBeforeStep(other);
            const Collision c = MakeCollision(other, mine, theirs, theirs - mine);
            SendTo(&self, [&](Behaviour& b) { b.OnCollisionExit(c); });
        });
    }
    // Trigger enter and stay once per pair of objects, naming its first collider pair; then
    // exit for pairs of objects with nothing overlapping any more.
    auto findPrevious = [&](const PairKey& objects) -> const Zone* {
        auto it =
            std::lower_bound(previousZones_.begin(), previousZones_.end(), objects,
                             [](const Zone& p, const PairKey& key) { return p.objects < key; });
        return it != previousZones_.end() && it->objects == objects ? &*it : nullptr;
    };
    for (const Zone& z : zones_) {
        const bool stay = findPrevious(z.objects) != nullptr;
        ForBothSides(z.colliders.front(), [&](Collider& self, Collider& other) {
            if (stay)
                SendTo(&self, [&](Behaviour& b) { b.OnTriggerStay(other); });
            else
                SendTo(&self, [&](Behaviour& b) { b.OnTriggerEnter(other); });
        });
    }
    for (const Zone& z : previousZones_) {
        if (std::binary_search(zones_.begin(), zones_.end(), z,
                               [](const Zone& x, const Zone& y) { return x.objects < y.objects; }))
            continue;
        ForBothSides(z.colliders.front(), [&](Collider& self, Collider& other) {
            SendTo(&self, [&](Behaviour& b) { b.OnTriggerExit(other); });
        });
    }
    dispatching_ = false;
    for (Handle h : pendingForget_) Forget(h);
    pendingForget_.clear();
}

void ContactTracker::Forget(Handle collider) {
    if (dispatching_) {
        pendingForget_.push_back(collider);
        return;
    }
    auto involves = [&](const PairKey& k) { return k.a == collider || k.b == collider; };
    for (auto* v : {&triggers_, &touching_, &previousTouching_})
        v->erase(std::remove_if(v->begin(), v->end(), involves), v->end());
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const Record& r) { return involves(r.key); }),
                   records_.end());
    // Its overlaps stop counting, silently; a pair of objects left with none is gone, so the
    // next overlap enters afresh.
    for (auto* zones : {&zones_, &previousZones_}) {
        for (Zone& z : *zones)
            z.colliders.erase(std::remove_if(z.colliders.begin(), z.colliders.end(), involves),
                              z.colliders.end());
        zones->erase(std::remove_if(zones->begin(), zones->end(),
                                    [](const Zone& z) { return z.colliders.empty(); }),
                     zones->end());
    }
}

void ContactTracker::Clear() {
    triggers_.clear();
    zones_.clear();
    previousZones_.clear();
    touching_.clear();
    previousTouching_.clear();
    records_.clear();
}

}  // namespace eng::detail
