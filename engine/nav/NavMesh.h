#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

/// Walkable triangles (road surfaces) in world space; `indices` holds three per triangle.
/// Either winding works: a triangle is walkable when it is flat enough.
struct NavMeshGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    /// Appends an axis-aligned flat rectangle at height `y` (two triangles).
    void AddQuad(Vec3 min, Vec3 max, float y);
};

/// How the mesh is cut from the geometry, in metres and degrees.
struct NavMeshSettings {
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.6f;
    float agentMaxSlope = 45.0f;
    int tileSize = 128;  ///< cells per tile side; tiles are built in parallel
    int threads = 0;     ///< 0: one per core, at most 8
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// A point on the mesh that a query found.
struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;
    bool hit = false;
};

/// A navigation mesh built with Recast, queried with Detour. Not thread-safe: query it from the
/// game thread only. The scene's mesh is reached with NavMesh::Current().
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds a mesh; returns null and fills `error` when the geometry gives none.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshSettings& settings = {},
                                          std::string* error = nullptr);

    /// The mesh of the loaded scene (the last enabled NavMeshSurface), or null.
    static NavMesh* Current();
    static void SetCurrent(NavMesh* mesh);

    /// Shortest path from `start` to `end` as corner points (start and end included). A target
    /// off the mesh (up to 32 m away) or one that cannot be reached gives a Partial path to the
    /// nearest point it can reach; a start off the mesh (beyond the query extents: 2 m across,
    /// 4 m up and down) or a target farther away gives Invalid and no corners.
    NavMeshPathStatus CalculatePath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const;
    /// Nearest point of the mesh within `maxDistance` metres of `point`.
    NavMeshHit SamplePosition(Vec3 point, float maxDistance) const;

    const NavMeshSettings& settings() const { return settings_; }
    int tileCount() const;
    int polygonCount() const;
    /// Different for every mesh ever built, so agents notice a rebuilt mesh.
    uint64_t id() const { return id_; }

    // Low-level access for NavMeshAgent.
    /// Nearest polygon within the query extents (2 m across, 4 m up and down); 0 when none.
    unsigned NearestPolygon(Vec3 point, Vec3* onMesh) const;
    /// Height of the mesh under `point` on polygon `poly`, or point.y when unknown.
    float HeightOn(unsigned poly, Vec3 point) const;
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh();
    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    uint64_t id_ = 0;
    friend class NavMeshBuilder;
};

}  // namespace eng
