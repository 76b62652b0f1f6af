#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

/// Builds low-poly meshes from primitive pieces: every face gets its own vertices and a flat
/// normal, which gives the faceted look. Pieces are placed through the current transform and
/// painted with the current colour. Texture coordinates are in metres times uvScale, so a
/// repeating texture keeps its size on any piece.
class MeshBuilder {
public:
    MeshBuilder& SetColor(Vec4 rgba);
    MeshBuilder& SetColor(Vec3 rgb) { return SetColor(Vec4(rgb, 1)); }
    /// Applied to every piece added after it (positions and normals).
    MeshBuilder& SetTransform(const Mat4& m);
    MeshBuilder& SetUvScale(Vec2 perMetre);
    /// Every corner added while set gets this texture coordinate (plain patches of an atlas).
    MeshBuilder& SetFixedUv(std::optional<Vec2> uv);

    /// Four corners in order around the face; `outward` picks the side that faces out.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
    /// As Quad, with explicit texture coordinates per corner.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud);
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
    /// Axis-aligned box around `center`.
    void Box(Vec3 center, Vec3 size);
    /// Upright prism with `segments` sides from `base` up by `height`; `topRadius` tapers it
    /// (0 makes a cone; negative keeps `radius`). Without `bottomCap` the underside stays open
    /// (things standing on the ground).
    void Cylinder(Vec3 base, float radius, float height, int segments, float topRadius = -1,
                  bool bottomCap = true);
    /// Faceted sphere.
    void Sphere(Vec3 center, float radius, int segments = 10, int rings = 6);
    /// Upright capsule standing on `base`: total `height`, with round ends of `radius`.
    void Capsule(Vec3 base, float radius, float height, int segments = 10);
    /// Flat rectangle on the XZ plane facing up.
    void Plane(Vec3 center, Vec2 size);
    /// A polygon on the XZ plane (counter-clockwise seen from above or clockwise; either
    /// works) extruded from `bottom` to `top`, with a cap on top. Wall texture coordinates run
    /// along the perimeter (u) and up (v) in metres times the uv scale.
    void Extrude(const std::vector<Vec2>& polygon, float bottom, float top, bool capTop = true);
    /// The flat top of such a polygon at height `y`, facing up.
    void Cap(const std::vector<Vec2>& polygon, float y);

    size_t vertexCount() const { return mesh_.vertices.size(); }
    /// Hands over the mesh built so far and starts a new one.
    std::shared_ptr<Mesh> Build();

private:
    void Emit(Vec3 p, Vec3 n, Vec2 uv);
    Vec2 FaceUv(Vec3 p, Vec3 n) const;
    std::vector<Vertex> pending_;
    Mesh mesh_;
    std::array<uint8_t, 4> color_{255, 255, 255, 255};
    Mat4 transform_{1.0f};
    Mat3 normalMatrix_{1.0f};
    Vec2 uvScale_{1, 1};
    std::optional<Vec2> fixedUv_;
};

namespace meshes {

/// Unit-coloured (white) single primitives; paint them with the material colour.
std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1));
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
std::shared_ptr<Mesh> Plane(Vec2 size = Vec2(10));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);

}  // namespace meshes
}  // namespace eng
