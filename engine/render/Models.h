#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng::models {

/// Shared lit material painted by vertex colours: everything low-poly uses it, so it batches.
const std::shared_ptr<Material>& Painted();
/// Shared facade material: the window texture, painted by the building's vertex colour.
const std::shared_ptr<Material>& Facade();
/// Switches every building's windows between day glass and night (dark glass, some windows
/// lit and glowing).
void SetNightWindows(bool night);
/// Shared glowing material for lamp heads and head lights (its emissive is the glow).
const std::shared_ptr<Material>& Glow();

/// A building: footprint polygon on the ground (x, z in metres, local), height, wall colour.
struct BuildingDesc {
    std::vector<Vec2> footprint{{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
    float height = 18.0f;
    Vec3 wall{0.85f, 0.8f, 0.72f};
    Vec3 roof{0.45f, 0.45f, 0.47f};
    /// Adds a small box on the roof (stairs, machinery).
    bool roofBox = true;
};

/// A four-wheeled vehicle made from its body mesh (metres, standing on y = 0, facing +Z).
struct VehicleDesc {
    std::string name = "Vehicle";
    std::shared_ptr<Mesh> body;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.22f;
    /// Distance from the middle to each wheel's centre, across.
    float halfTrack = 0.78f;
    /// Axle positions along +Z.
    float frontAxle = 1.35f;
    float rearAxle = -1.3f;
    /// Two glowing lamps at the front: outer edge at +-halfWidth, bottom at height, face at z.
    float lightHalfWidth = 0.75f;
    float lightHeight = 0.62f;
    float lightZ = 2.1f;
    float lightSize = 0.12f;
    /// Size of the soft shadow patch on the ground (across, along).
    Vec2 shadowSize{2.3f, 5.0f};
};

/// Object templates. Each builds a small tree of MeshRenderers; the root stands on the ground at
/// its position and faces +Z. Buildings, trees and lamps are static (batched); vehicles and the
/// figure move.
///
/// Vehicles and the figure also get a soft "Shadow" patch on the ground under them.
///
/// A vehicle: root named desc.name with children "Body", "Wheel FL", "Wheel FR", "Wheel RL",
/// "Wheel RR", "Headlights", "Shadow".
Template Vehicle(VehicleDesc desc);
/// Hatchback, 4.2 m: a Vehicle named "Car".
Template Car(Vec3 paint = Vec3(0.75f, 0.15f, 0.15f));
/// Round-topped tree, about 5.5 m tall, with a soft "Shadow" patch under it.
Template Tree(float scale = 1.0f, Vec3 leaves = Vec3(0.33f, 0.58f, 0.25f));
/// 6 m street lamp with its arm reaching along +Z: children "Pole", "Head"; with `withLight` a
/// spot light "Light" under the head (for night scenes).
Template StreetLamp(bool withLight = false);
/// A simple jointed person, 1.75 m: "Hips" with "Torso", "Head", "Arm L", "Arm R", "Leg L",
/// "Leg R" (limbs pivot at the shoulder or hip, so rotating their transforms poses them), and
/// "Shadow".
Template Figure(Vec3 shirt = Vec3(0.2f, 0.45f, 0.75f), Vec3 trousers = Vec3(0.2f, 0.22f, 0.3f));
/// Extruded building with window rows: children "Walls" (facade), "Roof".
Template Building(const BuildingDesc& desc);

}  // namespace eng::models
