/*
 * Declares the calls game code uses to ask what a ray, a moving box or a volume touches, and to
 * set gravity and layer rules. By default a query looks at all layers and reports triggers as well
 * as solid colliders.
 */
#pragma once
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

/// Static face of the running engine's physics world. Without an engine every query misses.
struct Physics {
    // `direction` may have any length above almost zero; it is normalised, and `maxDistance` is in
    // metres.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                        LayerMask mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                        LayerMask mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Sizes are half edges: (0.5, 1, 0.5) sweeps a box 1 by 2 by 1.
    static bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit,
                        Quat orientation, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents,
                                             Quat orientation = Quat(1, 0, 0, 0),
                                             LayerMask mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Works both ways round and affects collisions between objects, not the queries above, which
    // go by their mask.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vec3 gravity();
    static void SetGravity(Vec3 g);
};

}  // namespace eng
