#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
public:
    /// Full edge lengths in metres (local space, before the object's scale).
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

private:
    std::unique_ptr<detail::Shape> BuildShape(Vec3 scale) const override;

    Vec3 size_{1, 1, 1};
};

}  // namespace eng
