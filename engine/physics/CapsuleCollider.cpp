/*
 * Builds a Bullet capsule from a radius and a full height, clamping both and scaling them by the
 * object.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/State.h"

namespace eng {

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.001f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

// The wider of X and Z scales the radius. Radius 0.5 and height 2 leave a straight part of 1; with
// X scale 2 it is 0, a sphere.
std::unique_ptr<detail::Shape> CapsuleCollider::BuildShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    const float r = radius_ * std::max(s.x, s.z);
    const float h = height_ * s.y;
    // Bullet's height is the straight part between the two caps.
    return std::make_unique<detail::Shape>(
        detail::Shape{std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r))});
}

}  // namespace eng
