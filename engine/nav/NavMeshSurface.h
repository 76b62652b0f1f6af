#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace eng {

/// Holds the scene's navigation mesh, so the mesh lives and dies with the scene. The scene
/// builder adds one and calls Build() with the road surfaces; while it is enabled its mesh is
/// NavMesh::Current().
class NavMeshSurface : public Component {
public:
    /// Builds (or rebuilds) the mesh now and makes it current. False, with a log line, on failure.
    bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});
    NavMesh* mesh() const { return mesh_.get(); }

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<NavMesh> mesh_;
};

}  // namespace eng
