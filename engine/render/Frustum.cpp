/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes by comparing the
 * centre's signed distance to each plane with the box's reach along its normal; an empty box fails
 * both tests.
 */
#include "engine/render/Frustum.h"

namespace eng {

Frustum Frustum::FromMatrix(const Mat4& m) {
    const Mat4 t = glm::transpose(m);  // rows of m as columns
    Frustum f;
    // Clip space keeps x, y and z within -w..w, so each plane is the w row plus or minus another:
    // left, right, bottom, top, near, far.
    f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (size_t i = 0; i < f.planes.size(); ++i) {
        f.planes[i] /= glm::length(Vec3(f.planes[i]));
        f.absNormals[i] = glm::abs(Vec3(f.planes[i]));
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty()) return false;
    const Vec3 c = box.center();
    const Vec3 e = box.extents();
    for (size_t i = 0; i < planes.size(); ++i) {
        const Vec4& p = planes[i];
        // With a reach of 2, a centre 3 behind the plane rejects the box and one 1 behind does
        // not.
        if (glm::dot(Vec3(p), c) + p.w < -glm::dot(absNormals[i], e)) return false;
    }
    return true;
}

bool Frustum::Contains(const Bounds& box) const {
    if (box.empty()) return false;
    const Vec3 c = box.center();
    const Vec3 e = box.extents();
    for (size_t i = 0; i < planes.size(); ++i) {
        const Vec4& p = planes[i];
        if (glm::dot(Vec3(p), c) + p.w < glm::dot(absNormals[i], e)) return false;
    }
    return true;
}

}  // namespace eng
