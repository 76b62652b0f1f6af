#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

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

/// Object templates. Each builds a small tree of MeshRenderers; the root stands on the ground at
/// its position and faces +Z. Buildings, trees and lamps are static (batched); vehicles and the
/// figure move.
///
/// Vehicles and the figure also get a soft "Shadow" patch on the ground under them.
///
/// City bus, 11 m long: children "Body", "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR",
/// "Headlights", "Shadow".
Template Bus(Vec3 paint = Vec3(0.95f, 0.72f, 0.12f));
/// Hatchback, 4.2 m: children "Body", four wheels named as the bus's, "Headlights", "Shadow".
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
