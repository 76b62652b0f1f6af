#include "engine/render/Frustum.h"

namespace eng {

Frustum Frustum::FromMatrix(const Mat4& m) {
    const Mat4 t = glm::transpose(m);  // rows of m as columns
    Frustum f;
    f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty()) return false;
    const Vec3 c = box.center();
    const Vec3 e = box.extents();
    for (const Vec4& p : planes) {
        const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    return true;
}

}  // namespace eng
