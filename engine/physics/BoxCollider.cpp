#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/State.h"

namespace eng {

void BoxCollider::SetSize(Vec3 size) {
    size_ = glm::max(size, Vec3(0.001f));
    ShapeChanged();
}

std::unique_ptr<detail::Shape> BoxCollider::BuildShape(Vec3 scale) const {
    const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(0.001f));
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet keeps the margin inside the box, but a margin wider than a thin box bulges it.
    box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return std::make_unique<detail::Shape>(detail::Shape{std::move(box)});
}

}  // namespace eng
