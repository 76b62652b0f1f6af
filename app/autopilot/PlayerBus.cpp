#include "app/autopilot/PlayerBus.h"

#include "app/autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/level/PathRenderer.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

PlayerBus FindPlayerBus(eng::Scene& scene) {
    PlayerBus found;
    found.route = FindRouteLine(scene);
    // The tag may sit on a part of the bus (its body or a collider) below the controller.
    eng::GameObject* tagged = scene.FindWithTag("Player");
    for (eng::Transform* t = tagged ? tagged->transform() : nullptr; t && !found.vehicle;
         t = t->parent())
        found.vehicle = t->gameObject()->GetComponent<pkg::vehicle::VehicleController>();
    return found;
}

}  // namespace app
