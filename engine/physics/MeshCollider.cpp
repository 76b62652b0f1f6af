/*
 * Turns a shared triangle mesh into a Bullet triangle shape, leaving out triangles with bad
 * indices. The scaled vertices are copied, so the built shape does not depend on the source mesh
 * afterwards.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/detail/State.h"

namespace eng {

namespace {

/// A BVH mesh shape that owns its triangles (Bullet's shape only points at them).
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base class is initialised before `mesh_`, so `mesh.get()` is read before the pointer is
    // moved away.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

std::unique_ptr<detail::Shape> MeshCollider::BuildShape(Vec3 scale) const {
    if (!mesh_ || mesh_->TriangleCount() == 0) return nullptr;
    // 32-bit indices and three-component vertices.
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const size_t n = mesh_->vertices.size();
    size_t dropped = 0;
    // Indices left over after the last full triple are skipped: 7 indices give triangles at 0 and
    // 3.
    for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        const uint32_t a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        triangles->addTriangle(detail::ToBt(mesh_->vertices[a] * scale),
                               detail::ToBt(mesh_->vertices[b] * scale),
                               detail::ToBt(mesh_->vertices[c] * scale), false);
    }
    if (dropped)
        log::Warn(
            "physics: mesh collider on '{}' dropped {} triangles with indices past its {} vertices",
            gameObject() ? gameObject()->name() : std::string("?"), dropped, n);
    // The world puts an empty shape in place of null, so the collider stays registered but touches
    // nothing.
    if (triangles->getNumTriangles() == 0) return nullptr;
    return std::make_unique<detail::Shape>(
        detail::Shape{std::make_unique<OwnedMeshShape>(std::move(triangles))});
}

}  // namespace eng
