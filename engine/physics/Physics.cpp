/*
 * Forwards static physics calls to the running engine's physics world. Queries and getters use the
 * world only if it already exists and otherwise return a miss, an empty list or a default. The two
 * setters go through PhysicsWorld::Of(), which adds the world when the engine has none, so layer
 * rules and gravity can be set before the first collider or body appears.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
PhysicsWorld* World() {
    return PhysicsWorld::Current();
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    auto* w = World();
    // `hit` is left untouched when there is no world; read it only after a true result.
    return w && w->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    // Runs the full query and throws the hit details away.
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
                      Quat orientation, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    auto* w = World();
    return w && w->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, mask,
                           triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    auto* w = World();
    return w ? w->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                           LayerMask mask, QueryTriggers triggers) {
    auto* w = World();
    return w ? w->OverlapBox(center, halfExtents, orientation, mask, triggers)
             : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Without an engine the call is dropped, not kept for later.
    if (Engine* e = Engine::TryCurrent()) PhysicsWorld::Of(*e).IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* w = World();
    return w && w->GetIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() {
    auto* w = World();
    // The same value a new world starts with, so callers see no jump once one is created.
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(Vec3 g) {
    if (Engine* e = Engine::TryCurrent()) PhysicsWorld::Of(*e).SetGravity(g);
}

}  // namespace eng
