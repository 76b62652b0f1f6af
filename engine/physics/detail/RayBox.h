#pragma once
// Exact ray against a box. Bullet casts rays at convex shapes with iterative casters that lose
// precision on very large boxes (a 1.7 km ground slab read 0.6 m high with one, and was missed
// near its corners by the other), so boxes standing on their own are tested here instead.
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace eng::detail {

/// The box shape of `o` if its world transform is the box's own pose (a stand-alone box, or a
/// body whose only shape is a box at its centre of mass), else null.
inline const btBoxShape* PlainBox(const btCollisionObject* o) {
    const btCollisionShape* s = o ? o->getCollisionShape() : nullptr;
    return s && s->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(s)
                                                         : nullptr;
}

/// Where the segment from `from` to `to` first enters the box, as a fraction of its length, with
/// the face normal. A segment that starts inside the box does not hit it.
inline bool RayBox(const btCollisionObject& o, const btBoxShape& box, const btVector3& from,
                   const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btTransform& t = o.getWorldTransform();
    const btVector3 a = t.invXform(from), b = t.invXform(to), d = b - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        btScalar s = -1;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = side;
    fraction = enter;
    normal = t.getBasis() * n;
    return true;
}

}  // namespace eng::detail
