/*
 * Tests whether a vehicle touches scenery by overlapping a slightly enlarged copy of its first
 * enabled solid box with other colliders.
 */
#include "packages/vehicle/SceneryContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace pkg::vehicle {

bool TouchesScenery(const eng::GameObject& vehicle, float margin, eng::LayerMask mask) {
    const eng::BoxCollider* body = nullptr;
    for (const eng::BoxCollider* box : vehicle.GetComponents<eng::BoxCollider>())
        if (!box->isTrigger() && box->enabled()) {
            body = box;
            break;
        }
    if (!body) return false;
    const eng::Transform* t = vehicle.transform();
    // The margin widens the sides and ends but not the height, so it does not reach down into the
    // ground.
    const eng::Vec3 half = body->size() * t->lossyScale() * 0.5f + eng::Vec3(margin, 0, margin);
    // Leaves out everything on the vehicle's own layer, not just the vehicle.
    const eng::LayerMask others = mask & ~eng::LayerBit(vehicle.layer());
    // Colliders attached to a rigidbody are passed over, as they can move and are not scenery.
    for (eng::Collider* c :
         eng::Physics::OverlapBox(t->TransformPoint(body->center()), half, t->rotation(), others,
                                  eng::QueryTriggers::Ignore))
        if (!c->attachedRigidbody()) return true;
    return false;
}

}  // namespace pkg::vehicle
