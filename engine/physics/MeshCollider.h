#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

/// Triangles for static collision: vertices in the object's local space, three indices each.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    size_t TriangleCount() const { return indices.size() / 3; }
};

/// A static triangle mesh (roads, buildings, ground). Meant for objects without a rigid body;
/// on a body it is ignored with a log line, as Bullet cannot move concave meshes cheaply.
class MeshCollider : public Collider {
public:
    ~MeshCollider() override;
    /// Shares the mesh; indices that point past the vertices are dropped with a log line.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

private:
    std::unique_ptr<detail::Shape> BuildShape(Vec3 scale) const override;

    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace eng
