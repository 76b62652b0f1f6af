/*
 * Finds the ground under a wheel by merging two searches along one segment. castRay starts a world
 * ray test, whose filter settles plain boxes itself with the exact RayBox test and passes other
 * shapes on to Bullet's own casters. castRay then keeps the nearer hit and fills the result only
 * when that hit is a rigid body.
 */
#pragma once
// The wheels' ground probe. Bullet's default probe casts with filter group 1 and sees triggers;
// ours skips the vehicle itself, every trigger and layers the matrix keeps apart.
#include <array>
#include <cstdint>

#include "engine/physics/detail/RayBox.h"
#include "engine/physics/detail/State.h"

namespace eng::detail {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    // All three are held by reference and must outlive the raycaster.
    VehicleRaycaster(btDynamicsWorld& world, const btRigidBody& chassis,
                     const std::array<uint32_t, 32>& ignore)
        : world_(world), chassis_(chassis), ignore_(ignore) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Callback cb(from, to, *this);
        world_.rayTest(from, to, cb);
        const btCollisionObject* object = cb.hasHit() ? cb.m_collisionObject : nullptr;
        btScalar fraction = cb.m_closestHitFraction;
        btVector3 normal = cb.m_hitNormalWorld;
        // The two fractions measure the same segment, so they compare directly: a box at 0.4 beats
        // a mesh at 0.6. On a tie Bullet's hit stays.
        if (cb.boxObject && (!object || cb.boxFraction < fraction)) {
            object = cb.boxObject;
            fraction = cb.boxFraction;
            normal = cb.boxNormal;
        }
        const btRigidBody* body = object ? btRigidBody::upcast(object) : nullptr;
        if (!body) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, fraction);
        result.m_hitNormalInWorld = normal.normalized();
        result.m_distFraction = fraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const VehicleRaycaster& owner)
            : ClosestRayResultCallback(from, to), owner_(owner) {
            m_collisionFilterGroup = -1;
            m_collisionFilterMask = -1;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == &owner_.chassis_) return false;
            const PhysicsLink* link = LinkOf(object);
            const PhysicsLink* self = LinkOf(&owner_.chassis_);
            if (!link || !self) return true;
            if (link->trigger || !object->hasContactResponse()) return false;
            if (link->Body() && link->Body() == self->Body()) return false;
            // Bit n of the chassis layer's entry drops layer n: a chassis on layer 3 skips layer 5
            // when ignore_[3] contains 1 << 5.
            if (owner_.ignore_[self->layer & 31] & (1u << (link->layer & 31))) return false;
            const btBoxShape* box = PlainBox(object);
            if (!box) return true;
            btScalar f;
            btVector3 n;
            if (RayBox(*object, *box, m_rayFromWorld, m_rayToWorld, f, n) && f < boxFraction) {
                boxFraction = f;
                boxNormal = n;
                boxObject = object;
            }
            // A box is finished here, hit or miss; returning true would make Bullet cast at it
            // again.
            return false;
        }
        // Starts beyond 1, the segment's end, so the first box hit is accepted. Mutable because
        // the filter method is const.
        mutable btScalar boxFraction = 2;
        mutable btVector3 boxNormal{0, 1, 0};
        mutable const btCollisionObject* boxObject = nullptr;
        const VehicleRaycaster& owner_;
    };

    btDynamicsWorld& world_;
    const btRigidBody& chassis_;
    const std::array<uint32_t, 32>& ignore_;
};

}  // namespace eng::detail
