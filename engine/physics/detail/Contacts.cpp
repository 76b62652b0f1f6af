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

// Messages go to the collider's object and to its body's object; behaviours that are switched
// off still hear them (so one can switch itself on when something arrives).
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
            if (b) fn(*b);
        }
    }
}

Vec3 PointVelocity(const btCollisionObject* o, const btVector3& point) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    if (!rb || rb->isStaticObject()) return Vec3(0);
    const PhysicsLink* link = LinkOf(o);
    if (!link || !link->body) return Vec3(0);
    return link->preVelocity + glm::cross(link->preAngular, ToVec(point) - link->preCenter);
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
    std::swap(triggers_, previousTriggers_);
    std::swap(touching_, previousTouching_);
    triggers_.clear();
    touching_.clear();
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
}

void ContactTracker::Dispatch() {
    // Handlers may switch colliders off, which asks to forget their pairs; that waits until the
    // walk is over, and every send checks first that both sides are still live.
    dispatching_ = true;
    const std::vector<Record>& records = records_;
    const std::vector<PairKey>& triggers = triggers_;
    const std::vector<PairKey>& previousTriggers = previousTriggers_;
    const std::vector<PairKey>& previousTouching = previousTouching_;
    // Collision enter: pairs touching now that did not touch in the previous step.
    for (const Record& r : records) {
        if (std::binary_search(previousTouching.begin(), previousTouching.end(), r.key)) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = Resolve(side == 0 ? r.key.a : r.key.b);
            Collider* other = Resolve(side == 0 ? r.key.b : r.key.a);
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled())
                break;
            const bool fromA = self == r.a;
            Collision c;
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.gameObject = other->gameObject();
            c.transform = other->transform();
            c.relativeVelocity = fromA ? r.relative : -r.relative;
            for (ContactPoint p : r.contacts) {
                if (!fromA) {
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
                c.contacts.push_back(p);
            }
            SendTo(self, [&](Behaviour& b) { b.OnCollisionEnter(c); });
        }
    }
    // Trigger enter and stay, then exit for pairs that are no longer touching.
    for (const PairKey& k : triggers) {
        const bool stay = std::binary_search(previousTriggers.begin(), previousTriggers.end(), k);
        for (int side = 0; side < 2; ++side) {
            Collider* self = Resolve(side == 0 ? k.a : k.b);
            Collider* other = Resolve(side == 0 ? k.b : k.a);
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled())
                break;
            if (stay)
                SendTo(self, [&](Behaviour& b) { b.OnTriggerStay(*other); });
            else
                SendTo(self, [&](Behaviour& b) { b.OnTriggerEnter(*other); });
        }
    }
    for (const PairKey& k : previousTriggers) {
        if (std::binary_search(triggers.begin(), triggers.end(), k)) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = Resolve(side == 0 ? k.a : k.b);
            Collider* other = Resolve(side == 0 ? k.b : k.a);
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled())
                break;
            SendTo(self, [&](Behaviour& b) { b.OnTriggerExit(*other); });
        }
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
    for (auto* v : {&triggers_, &previousTriggers_, &touching_, &previousTouching_})
        v->erase(std::remove_if(v->begin(), v->end(), involves), v->end());
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const Record& r) { return involves(r.key); }),
                   records_.end());
}

void ContactTracker::Clear() {
    triggers_.clear();
    previousTriggers_.clear();
    touching_.clear();
    previousTouching_.clear();
    records_.clear();
}

}  // namespace eng::detail
