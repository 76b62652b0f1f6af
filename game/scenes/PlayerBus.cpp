/*
 * Builds the drivable city bus at a start place, hangs a visible body under it and makes the main
 * camera follow it. The camera must already exist with its tag; otherwise the bus is returned
 * without a follower.
 */
#include "game/scenes/PlayerBus.h"

#include "engine/core/Scene.h"
#include "engine/render/Models.h"
#include "game/core/Layers.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleBuilder.h"

eng::GameObject* BuildPlayerBus(eng::Scene& scene, const CityMap::Place& start) {
    pkg::vehicle::VehicleSpec spec = pkg::vehicle::CityBus();
    spec.layer = layers::Player;
    eng::GameObject* bus = pkg::vehicle::BuildVehicle(scene, spec, start.position + eng::Vec3(0, 0.1f, 0), start.heading);
    bus->SetName("Player Bus");
    eng::GameObject* body = scene.Instantiate(eng::models::Bus(), bus->transform());
    body->SetName("Bus Body");
    // The model kit's bus is 11 m long; stretch it to the collision box it stands for.
    body->transform()->SetLocalScale({spec.bodySize.x / 2.5f, spec.bodySize.y / 3.0f, spec.bodySize.z / 11.0f});
    if (eng::GameObject* cam = scene.FindWithTag("MainCamera")) {
        auto* chase = cam->AddComponent<pkg::vehicle::ChaseCamera>();
        chase->target = bus->transform();
        chase->distance = 14;
        chase->height = 4.8f;
        // Comes after target, distance and height, so the camera jumps to a place worked out from
        // these values.
        chase->Snap();
    }
    return bus;
}
