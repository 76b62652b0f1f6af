#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// A sphere around the centre; the largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

private:
    std::unique_ptr<detail::Shape> BuildShape(Vec3 scale) const override;

    float radius_ = 0.5f;
};

}  // namespace eng
