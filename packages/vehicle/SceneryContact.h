#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class GameObject;
}

namespace pkg::vehicle {

/// Whether the solid box of `vehicle` (its first non-trigger box collider) is touching static
/// scenery round its sides: a wall, a house front, a railing. The box is widened by `margin`
/// metres sideways and lengthways only, so the ground under the body does not count; colliders
/// on the vehicle's own layer, on moving bodies and triggers are ignored.
bool TouchesScenery(const eng::GameObject& vehicle, float margin,
                    eng::LayerMask mask = eng::kAllLayers);

}  // namespace pkg::vehicle
