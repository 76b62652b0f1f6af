#include "engine/nav/NavMeshSurface.h"

namespace eng {

bool NavMeshSurface::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    auto mesh = NavMesh::Build(geometry, settings);
    if (!mesh) return false;
    if (NavMesh::Current() == mesh_.get()) NavMesh::SetCurrent(nullptr);
    mesh_ = std::move(mesh);
    // Current at once, so agents built in the same scene find it before this component wakes.
    NavMesh::SetCurrent(mesh_.get());
    return true;
}

void NavMeshSurface::EngineEnable() {
    if (mesh_) NavMesh::SetCurrent(mesh_.get());
}

void NavMeshSurface::EngineDisable() {
    if (mesh_ && NavMesh::Current() == mesh_.get()) NavMesh::SetCurrent(nullptr);
}

void NavMeshSurface::OnDestroy() {
    mesh_.reset();
}

}  // namespace eng
