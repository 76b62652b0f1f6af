/*
 * Keeps the stored radius at 0.001 or more and builds the Bullet sphere from it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/State.h"

namespace eng {

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.001f);
    ShapeChanged();
}

std::unique_ptr<detail::Shape> SphereCollider::BuildShape(Vec3 scale) const {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const Vec3 s = glm::abs(scale);
    return std::make_unique<detail::Shape>(detail::Shape{
        std::make_unique<btSphereShape>(radius_ * std::max(s.x, std::max(s.y, s.z)))});
}

}  // namespace eng
