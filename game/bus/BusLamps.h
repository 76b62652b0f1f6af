#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;
}  // namespace eng

/// Lamp looks shared by every bus: unlit glowing materials and flat lens meshes.
namespace buslamps {

const std::shared_ptr<eng::Material>& Amber();
const std::shared_ptr<eng::Material>& TailRed();
const std::shared_ptr<eng::Material>& BrakeRed();

/// A flat lens of `size` (metres) centred `offset` from its object, facing +Z (`facing` 1) or
/// -Z (`facing` -1), with its corners cut so it reads as a lamp, not a sticker.
struct Lens {
    eng::Vec3 offset{0};
    eng::Vec2 size{0.3f, 0.2f};
    float facing = 1;
};
std::shared_ptr<eng::Mesh> LensMesh(const std::vector<Lens>& lenses);

/// An object under `parent` drawing the lenses with `material`.
eng::GameObject* MakeLamp(eng::Scene& scene, eng::Transform* parent, const char* name,
                          const std::vector<Lens>& lenses,
                          const std::shared_ptr<eng::Material>& material);

}  // namespace buslamps
