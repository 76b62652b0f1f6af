#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// One corner of a triangle. Colour is multiplied into the material colour, so one material can
/// serve many differently painted objects (and they batch together).
struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

/// Axis-aligned box in some space; empty until something is added.
struct Bounds {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};
    bool empty() const { return min.x > max.x; }
    void Add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.empty()) {
            Add(b.min);
            Add(b.max);
        }
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    /// The box around this one after `m` (a world matrix).
    Bounds Transformed(const Mat4& m) const;
};

/// Triangle list geometry kept on the CPU and uploaded to GL when first drawn (and again after
/// MarkChanged, reusing the GL buffers while they are big enough, so a mesh refilled every frame
/// streams). Triangles are wound so that cross(b - a, c - a) points out of the surface.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    /// Call after editing vertices or indices; recomputes the bounds.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return indices.size() / 3; }
    /// Appends `other` transformed by `m` (normals by its inverse transpose), tinted by `tint`.
    void Append(const Mesh& other, const Mat4& m, Vec4 tint = Vec4(1));

    /// Binds the vertex array in the current context, uploading if needed; false without GL or
    /// without triangles. Renderer and overlay use.
    bool Bind();
    /// Draws `indexCount` indices from `firstIndex` on as triangles with the bound program;
    /// call after Bind() returned true. Lets one streamed mesh hold many draws (the UI's batches).
    void DrawRange(size_t firstIndex, size_t indexCount) const;

private:
    Bounds bounds_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t serial_ = 0;
    bool uploaded_ = false;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
};

}  // namespace eng
