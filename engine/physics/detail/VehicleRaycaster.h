#pragma once
// The wheels' ground probe. Bullet's default probe casts with filter group 1 and sees triggers;
// ours skips the vehicle itself, every trigger and layers the matrix keeps apart.
#include <array>
#include <cstdint>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/detail/State.h"

namespace eng::detail {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const btRigidBody& chassis,
                     const std::array<uint32_t, 32>& ignore)
        : world_(world), chassis_(chassis), ignore_(ignore) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Callback cb(from, to, *this);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const VehicleRaycaster& owner)
            : ClosestRayResultCallback(from, to), owner_(owner) {
            m_collisionFilterGroup = -1;
            m_collisionFilterMask = -1;
            // Exact against large boxes too (see the query ray in PhysicsWorld.cpp).
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == &owner_.chassis_) return false;
            const PhysicsLink* link = LinkOf(object);
            const PhysicsLink* self = LinkOf(&owner_.chassis_);
            if (!link || !self) return true;
            if (link->trigger || !object->hasContactResponse()) return false;
            if (link->Body() && link->Body() == self->Body()) return false;
            return !(owner_.ignore_[self->layer & 31] & (1u << (link->layer & 31)));
        }
        const VehicleRaycaster& owner_;
    };

    btDynamicsWorld& world_;
    const btRigidBody& chassis_;
    const std::array<uint32_t, 32>& ignore_;
};

}  // namespace eng::detail
