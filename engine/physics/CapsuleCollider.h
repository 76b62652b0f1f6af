#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// An upright capsule (along local +Y): `height` is the full length including both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);

private:
    std::unique_ptr<detail::Shape> BuildShape(Vec3 scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace eng
