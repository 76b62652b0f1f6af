/*
 * Turns a list of points into a band of triangles with two vertices per point. The setters store
 * points and raise dirty_; PrepareFrame then rebuilds when that flag is up or the object has moved
 * under world-space points. Rebuild walks the points once to measure the line and again to place,
 * colour and index the vertices.
 */
#include "engine/fx/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
// Clamps each channel to 0..1 and rounds it: 0.5 becomes 127.5 + 0.5 = 128, while 1.0 becomes
// 255.5 and is cut to 255, so it cannot wrap.
std::array<uint8_t, 4> Bytes(Vec4 c) {
    std::array<uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return out;
}
}  // namespace

LineRenderer::LineRenderer() {
    mesh = std::make_shared<Mesh>();
    material = Material::Create(ShaderKind::Ribbon);
    material->transparent = true;
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
    points_ = points;
    dirty_ = true;
}

void LineRenderer::SetPositionCount(int count) {
    points_.resize(static_cast<size_t>(std::max(0, count)), Vec3(0));
    dirty_ = true;
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= positionCount()) {
        log::Warn("LineRenderer::SetPosition: index {} is outside 0..{}", index,
                  positionCount() - 1);
        return;
    }
    points_[static_cast<size_t>(index)] = point;
    dirty_ = true;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::PrepareFrame(float /*dt*/) {
    // World-space points are stored relative to the object, so a moved object means a rebuild.
    const uint32_t version = useWorldSpace ? gameObject()->transform()->version() : 0;
    if (dirty_ || version != builtVersion_) {
        builtVersion_ = version;
        Rebuild();
    }
}

void LineRenderer::Rebuild() {
    dirty_ = false;
    mesh->vertices.clear();
    mesh->indices.clear();
    const size_t n = points_.size();
    const bool flat = alignment == Alignment::Flat;
    material->shader = flat ? ShaderKind::Unlit : ShaderKind::Ribbon;
    // With fewer than two points the mesh stays empty but is still marked changed, so an earlier
    // strip disappears.
    if (n >= 2) {
        const Transform* t = gameObject()->transform();
        std::vector<Vec3> local(n);
        for (size_t i = 0; i < n; ++i)
            local[i] = useWorldSpace ? t->InverseTransformPoint(points_[i]) : points_[i];
        float total = 0;
        for (size_t i = 1; i < n; ++i) total += glm::distance(local[i - 1], local[i]);
        float along = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) along += glm::distance(local[i - 1], local[i]);
            // The direction runs from the previous to the next neighbour, so both segments at a
            // bend share one edge; the ends use their single segment. Coinciding neighbours give
            // no direction, hence the +Z fallback.
            const Vec3 prev = local[i > 0 ? i - 1 : 0], next = local[i + 1 < n ? i + 1 : n - 1];
            Vec3 dir = next - prev;
            dir = glm::length2(dir) > 1e-10f ? glm::normalize(dir) : Vec3(0, 0, 1);
            // Blending follows distance, not index: points at 0, 3 and 10 m give 0, 0.3 and 1, so
            // widths 1 to 2 yield a half width of 0.65 at the middle one.
            const float f = total > 0 ? along / total : 0.0f;
            const float halfWidth = 0.5f * glm::mix(startWidth, endWidth, f);
            const auto color = Bytes(glm::mix(startColor, endColor, f));
            // A flat strip is finished here; a facing one is spread by the ribbon shader, which
            // gets the direction scaled by the half width instead of a normal.
            const Vec3 across = glm::cross(Vec3(0, 1, 0), dir);
            const Vec3 flatSide =
                glm::length2(across) > 1e-10f ? glm::normalize(across) : Vec3(1, 0, 0);
            for (float side : {-1.0f, 1.0f}) {
                Vertex v;
                v.position = flat ? local[i] + flatSide * halfWidth * side : local[i];
                // The floor of 1e-4 keeps the direction in the normal where the width is zero.
                v.normal = flat ? Vec3(0, 1, 0) : dir * std::max(halfWidth, 1e-4f);
                v.uv = flat ? Vec2(along / std::max(textureLength, 0.01f), side * 0.5f + 0.5f)
                            : Vec2(along / std::max(textureLength, 0.01f), side);
                v.color = color;
                mesh->vertices.push_back(v);
            }
            if (i + 1 < n) {
                // Point i owns vertices 2i and 2i + 1, so the segment from point 1 uses 2, 3, 5
                // and 2, 5, 4.
                const auto b = static_cast<uint32_t>(i * 2);
                mesh->indices.insert(mesh->indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
            }
        }
    }
    mesh->MarkChanged();
}

}  // namespace eng
