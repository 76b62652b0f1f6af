/*
 * Builds triangle meshes out of simple shapes. The shapes break down into Quad and Triangle, which
 * settle the winding against an outward direction and send each corner through Emit, where the
 * current transform, colour and UV settings are baked in. The setters therefore affect only
 * geometry added after them. Build moves the result into a new Mesh and empties the builder but
 * keeps its settings, and the functions in the meshes namespace wrap one shape each.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace eng {

namespace {
// Clamps before scaling, then rounds to nearest: 0.5 gives 127.5 and so 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Ear clipping for the simple building footprints (no holes); `area2` gives the winding.
std::vector<int> Triangulate(const std::vector<Vec2>& poly) {
    std::vector<int> out;
    const int n = static_cast<int>(poly.size());
    if (n < 3) return out;
    float area2 = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = poly[static_cast<size_t>(i)], b = poly[static_cast<size_t>((i + 1) % n)];
        area2 += a.x * b.y - b.x * a.y;
    }
    // Multiplying cross products by this sign lets the same tests serve both windings. A
    // counter-clockwise unit square has area2 = 2, so its sign is +1.
    const float sign = area2 >= 0 ? 1.0f : -1.0f;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
    // Each pass removes one corner or breaks out, so this limit is only a backstop.
    int guard = n * n;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
            const Vec2 a = poly[static_cast<size_t>(idx[ip])],
                       b = poly[static_cast<size_t>(idx[i])],
                       c = poly[static_cast<size_t>(idx[in])];
            // A product of 0 means three points in line, which would give an ear without area.
            if (cross(a, b, c) * sign <= 0) continue;  // reflex corner
            bool inside = false;
            for (size_t j = 0; j < idx.size() && !inside; ++j) {
                if (j == ip || j == i || j == in) continue;
                const Vec2 p = poly[static_cast<size_t>(idx[j])];
                // The tests are strict, so a point lying on the ear's edge, such as a repeated
                // outline point, does not block it.
                inside = cross(a, b, p) * sign > 0 && cross(b, c, p) * sign > 0 &&
                         cross(c, a, p) * sign > 0;
            }
            if (inside) continue;
            out.insert(out.end(), {idx[ip], idx[i], idx[in]});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: cap what is left as a fan
    }
    // Also emits the last three corners of a normal run: a square has one ear clipped and one
    // triangle left, and n corners give n - 2 triangles.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}
}  // namespace

MeshBuilder& MeshBuilder::SetColor(Vec4 c) {
    color_ = {Byte(c.x), Byte(c.y), Byte(c.z), Byte(c.w)};
    return *this;
}

// The normal matrix is worked out once here instead of for each vertex in Emit; m must be
// invertible.
MeshBuilder& MeshBuilder::SetTransform(const Mat4& m) {
    transform_ = m;
    normalMatrix_ = glm::transpose(glm::inverse(Mat3(m)));
    return *this;
}

MeshBuilder& MeshBuilder::SetUvScale(Vec2 perMetre) {
    uvScale_ = perMetre;
    return *this;
}

MeshBuilder& MeshBuilder::SetFixedUv(std::optional<Vec2> uv) {
    fixedUv_ = uv;
    return *this;
}

// Adds only the vertex. Callers take the vertex count before the first Emit and append the indices
// themselves.
void MeshBuilder::Emit(Vec3 p, Vec3 n, Vec2 uv) {
    Vertex v;
    v.position = Vec3(transform_ * Vec4(p, 1));
    v.normal = glm::normalize(normalMatrix_ * n);
    v.uv = fixedUv_ ? *fixedUv_ : uv;
    v.color = color_;
    mesh_.vertices.push_back(v);
}

// Uses positions from before the transform, so a scaling transform stretches the texture with the
// shape. For p = (2, 3, 5), a normal along Y gives (2, 5) and one along X gives (5, -3), each then
// multiplied by uvScale_. Ties prefer Y, then X.
Vec2 MeshBuilder::FaceUv(Vec3 p, Vec3 n) const {
    // Project on the plane the face mostly lies in, in metres.
    const Vec3 a = glm::abs(n);
    Vec2 uv;
    if (a.y >= a.x && a.y >= a.z)
        uv = Vec2(p.x, p.z);
    else if (a.x >= a.z)
        uv = Vec2(p.z, -p.y);
    else
        uv = Vec2(p.x, -p.y);
    return uv * uvScale_;
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    Quad(a, b, c, d, outward, FaceUv(a, outward), FaceUv(b, outward), FaceUv(c, outward),
         FaceUv(d, outward));
}

// Corners must go round the outline in order, either way. If they face against `outward`, swapping
// b and d (with their UVs) reverses the order and keeps a first and the split along a-c. The
// vertices store `outward` as their normal, so it must not be zero. Each quad has its own four
// vertices, which keeps edges between faces sharp.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 ua, Vec2 ub, Vec2 uc,
                       Vec2 ud) {
    const Vec3 n = glm::normalize(outward);
    if (glm::dot(glm::cross(b - a, c - a), n) < 0) {
        std::swap(b, d);
        std::swap(ub, ud);
    }
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    Emit(a, n, ua);
    Emit(b, n, ub);
    Emit(c, n, uc);
    Emit(d, n, ud);
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Unlike Quad, takes the normal from the triangle itself; `outward` only picks the side, and
// stands in as the normal when the triangle has almost no area.
void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::length(n) > 1e-9f ? glm::normalize(n) : glm::normalize(outward);
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    Emit(a, n, FaceUv(a, n));
    Emit(b, n, FaceUv(b, n));
    Emit(c, n, FaceUv(c, n));
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

// P turns signs into corners around the centre c. Six faces of four vertices each make 24 vertices
// and 36 indices.
void MeshBuilder::Box(Vec3 c, Vec3 s) {
    const Vec3 h = s * 0.5f;
    auto P = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), Vec3(1, 0, 0));
    Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), Vec3(-1, 0, 0));
    Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), Vec3(0, 1, 0));
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), Vec3(0, -1, 0));
    Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), Vec3(0, 0, 1));
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), Vec3(0, 0, -1));
}

// `base` is the centre of the bottom circle. A negative topRadius means a straight side, and one
// of at most 1e-4 gives a cone whose sides are single triangles and which needs no top cap.
void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments, float topRadius,
                           bool bottomCap) {
    segments = std::max(3, segments);
    if (topRadius < 0) topRadius = radius;
    const Vec3 top = base + Vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * math::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vec3 mid = glm::normalize(d0 + d1);
        // Perpendicular to the sloping side: with radius 2, topRadius 1 and height 1 the side runs
        // 1 in and 1 up, so the normal goes 1 out and 1 up.
        const Vec3 outward = glm::normalize(mid * height + Vec3(0, radius - topRadius, 0));
        if (topRadius > 1e-4f)
            Quad(base + d0 * radius, base + d1 * radius, top + d1 * topRadius, top + d0 * topRadius,
                 outward);
        else
            Triangle(base + d0 * radius, base + d1 * radius, top, outward);
        if (bottomCap) Triangle(base, base + d0 * radius, base + d1 * radius, Vec3(0, -1, 0));
        if (topRadius > 1e-4f)
            Triangle(top, top + d0 * topRadius, top + d1 * topRadius, Vec3(0, 1, 0));
    }
}

// Ring 0 is the top pole and the last ring the bottom one. The normals are per face, so the
// surface looks faceted.
void MeshBuilder::Sphere(Vec3 center, float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto P = [&](int ring, int seg) {
        const float theta = math::kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = 2 * math::kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return center + radius * Vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                      std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = P(r, s), b = P(r, s + 1), c = P(r + 1, s + 1), d = P(r + 1, s);
            const Vec3 out = glm::normalize((a + b + c + d) * 0.25f - center);
            // At the top pole a and b coincide, and at the bottom c and d do, so a quad there
            // would hold a triangle without area.
            if (r == 0)
                Triangle(a, c, d, out);
            else if (r == rings - 1)
                Triangle(a, b, c, out);
            else
                Quad(a, b, c, d, out);
        }
}

// `height` includes both round ends: height 2 and radius 0.5 leave a body of 1, with spheres
// centred 0.5 and 1.5 above the base. With 6 rings, ring 3 is the equator, so its points meet the
// cylinder's rim.
void MeshBuilder::Capsule(Vec3 base, float radius, float height, int segments) {
    const float body = std::max(0.0f, height - 2 * radius);
    Cylinder(base + Vec3(0, radius, 0), radius, body, segments);
    Sphere(base + Vec3(0, radius, 0), radius, segments, 6);
    Sphere(base + Vec3(0, radius + body, 0), radius, segments, 6);
}

// s.x runs along X and s.y along Z. Only the upper side is a front face.
void MeshBuilder::Plane(Vec3 c, Vec2 s) {
    const Vec2 h = s * 0.5f;
    Quad(c + Vec3(-h.x, 0, -h.y), c + Vec3(h.x, 0, -h.y), c + Vec3(h.x, 0, h.y),
         c + Vec3(-h.x, 0, h.y), Vec3(0, 1, 0));
}

// The outline holds (x, z) points in either winding. The outward side comes from each edge and the
// sign of the area, not from a centre point, so concave outlines work too. No bottom face is made.
void MeshBuilder::Extrude(const std::vector<Vec2>& poly, float bottom, float top, bool capTop) {
    const size_t n = poly.size();
    if (n < 3) return;
    float area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        const Vec2 edge = b - a;
        const float len = glm::length(edge);
        // An edge this short has no reliable direction to normalise.
        if (len < 1e-4f) continue;
        // Outward is to the right of the edge for a counter-clockwise (x, z) outline.
        Vec3 out = glm::normalize(Vec3(edge.y, 0, -edge.x));
        if (area2 < 0) out = -out;
        // U follows the perimeter so the texture runs on round corners: after a wall of 4, one of
        // 3 covers 4 to 7 before scaling.
        const Vec2 u0 = Vec2(along, bottom) * uvScale_, u1 = Vec2(along + len, top) * uvScale_;
        Quad(Vec3(a.x, bottom, a.y), Vec3(b.x, bottom, b.y), Vec3(b.x, top, b.y),
             Vec3(a.x, top, a.y), out, Vec2(u0.x, u0.y), Vec2(u1.x, u0.y), Vec2(u1.x, u1.y),
             Vec2(u0.x, u1.y));
        along += len;
    }
    if (capTop) Cap(poly, top);
}

// Triangle turns each piece upwards, so the outline's winding does not matter; fewer than three
// points add nothing.
void MeshBuilder::Cap(const std::vector<Vec2>& poly, float y) {
    const std::vector<int> tris = Triangulate(poly);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        auto P = [&](size_t k) {
            const Vec2 v = poly[static_cast<size_t>(tris[i + k])];
            return Vec3(v.x, y, v.y);
        };
        Triangle(P(0), P(1), P(2), Vec3(0, 1, 0));
    }
}

// MarkChanged computes the bounds for the moved vertices. Moved-from vectors have no guaranteed
// content, so they are cleared to make the next shape's indices start at 0.
std::shared_ptr<Mesh> MeshBuilder::Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(mesh_.vertices);
    mesh->indices = std::move(mesh_.indices);
    mesh->MarkChanged();
    mesh_.vertices.clear();
    mesh_.indices.clear();
    return mesh;
}

namespace meshes {

std::shared_ptr<Mesh> Box(Vec3 size) {
    MeshBuilder b;
    b.Box(Vec3(0), size);
    return b.Build();
}
// The builder places a cylinder by its base, so it starts half the height down to centre the mesh
// on the origin: height 2 spans -1 to 1.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    b.Cylinder(Vec3(0, -height * 0.5f, 0), radius, height, segments);
    return b.Build();
}
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
    MeshBuilder b;
    b.Capsule(Vec3(0, -height * 0.5f, 0), radius, height, segments);
    return b.Build();
}
std::shared_ptr<Mesh> Plane(Vec2 size) {
    MeshBuilder b;
    b.Plane(Vec3(0), size);
    return b.Build();
}
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.Sphere(Vec3(0), radius, segments, rings);
    return b.Build();
}

}  // namespace meshes
}  // namespace eng
