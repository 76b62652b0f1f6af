#pragma once
// Bullet's dynamics world walks every collision object several times a step (kinematic state,
// bounds, simulation islands), so a city's thousands of static boxes cost time on every step
// though they never move. This world keeps its own list of the objects that can move (bodies,
// kinematic or not, and colliders that follow a body) and walks only those; static objects
// sleep, their bounds are refreshed by the physics world when game code moves them, and the
// island and solver code treats them as fixed without looking at them.
#include <algorithm>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/detail/Bullet.h"

namespace eng::detail {

/// Objects that can move, kept in the order of the world's object array so every walk visits
/// them in the same order Bullet's own full walk would (the simulation does not change).
class MovingObjects {
public:
    static bool CanMove(const btCollisionObject& o) {
        return o.isKinematicObject() || !o.isStaticObject();
    }
    void Add(btCollisionObject* o) {
        list_.push_back(o);
        sorted_ = false;
    }
    void Remove(btCollisionObject* o) {
        list_.erase(std::remove(list_.begin(), list_.end(), o), list_.end());
        sorted_ = false;  // Bullet fills the gap with its last object, which renumbers it
    }
    const std::vector<btCollisionObject*>& InWorldOrder() {
        if (!sorted_) {
            std::sort(list_.begin(), list_.end(), [](const auto* a, const auto* b) {
                return a->getWorldArrayIndex() < b->getWorldArrayIndex();
            });
            sorted_ = true;
        }
        return list_;
    }

private:
    std::vector<btCollisionObject*> list_;
    bool sorted_ = true;
};

/// Bullet's island manager, walking only the objects that can move. Static objects keep the
/// island tag and solver id that mark them fixed from when they were added.
class MovingIslands : public btSimulationIslandManager {
public:
    explicit MovingIslands(MovingObjects& moving) : moving_(moving) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : moving_.InWorldOrder()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* o : moving_.InWorldOrder()) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

private:
    MovingObjects& moving_;
};

class MovingWorld : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        // Swap in our island manager, allocated the way the base class frees it.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        void* mem = btAlignedAlloc(sizeof(MovingIslands), 16);
        m_islandManager = new (mem) MovingIslands(moving_);
        setForceUpdateAllAabbs(false);
    }

    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        Added(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        Added(body);
    }
    /// Objects added since the broadphase trees were last balanced.
    size_t addedSinceBalance() const { return addedSinceBalance_; }
    void MarkBalanced() { addedSinceBalance_ = 0; }
    void removeRigidBody(btRigidBody* body) override {
        moving_.Remove(body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

    /// Objects that move are re-bounded each step; static ones only when moved (by the caller).
    void updateAabbs() override {
        for (btCollisionObject* o : moving_.InWorldOrder())
            if (o->isActive()) updateSingleAabb(o);
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (btCollisionObject* o : moving_.InWorldOrder()) {
            btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

private:
    void Added(btRigidBody* body) {
        if (!body->isInWorld()) return;
        ++addedSinceBalance_;
        if (MovingObjects::CanMove(*body)) moving_.Add(body);
    }

    MovingObjects moving_;
    size_t addedSinceBalance_ = 0;
};

}  // namespace eng::detail
