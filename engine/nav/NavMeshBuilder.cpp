// Cuts the walkable geometry into square tiles, runs Recast on each tile on a pool of threads and
// adds the finished tiles to one Detour mesh. Tiles keep memory low on a whole city and let the
// cores share the build.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"

namespace eng {

namespace {

constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;
// Detour's 32-bit polygon references leave 22 bits for tile and polygon indices.
constexpr int kRefIndexBits = 22;

struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

struct Job {
    const NavMeshGeometry& geometry;
    const NavMeshSettings& settings;
    std::vector<unsigned char> areas;  // walkability per triangle
    float bmin[3], bmax[3];
    int tilesX = 0, tilesZ = 0;
    float tileWorld = 0;
    int border = 0;
    std::vector<std::vector<int>> trianglesOfTile;  // triangle indices touching each tile
};

int CeilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

void MarkWalkable(Job& job) {
    const auto& g = job.geometry;
    const float cosSlope = std::cos(job.settings.agentMaxSlope * math::kDeg2Rad);
    const size_t triangles = g.indices.size() / 3;
    job.areas.assign(triangles, RC_NULL_AREA);
    for (size_t t = 0; t < triangles; ++t) {
        const Vec3& a = g.vertices[g.indices[t * 3]];
        const Vec3& b = g.vertices[g.indices[t * 3 + 1]];
        const Vec3& c = g.vertices[g.indices[t * 3 + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len > 1e-9f && std::fabs(n.y) / len >= cosSlope) job.areas[t] = RC_WALKABLE_AREA;
    }
}

/// Bounds of the walkable triangles, and which triangles each tile (with its border) needs.
bool Bucket(Job& job) {
    const auto& g = job.geometry;
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t t = 0; t < job.areas.size(); ++t) {
        if (job.areas[t] == RC_NULL_AREA) continue;
        for (int k = 0; k < 3; ++k) {
            lo = glm::min(lo, g.vertices[g.indices[t * 3 + k]]);
            hi = glm::max(hi, g.vertices[g.indices[t * 3 + k]]);
        }
    }
    if (lo.x > hi.x) return false;
    const auto& s = job.settings;
    // Recast reads a surface at the top of its height cell; starting the cells a hair under one
    // cell below the lowest road puts that road's mesh on the road, not a cell above it.
    job.bmin[0] = lo.x, job.bmin[1] = lo.y - 0.99f * s.cellHeight, job.bmin[2] = lo.z;
    job.bmax[0] = hi.x, job.bmax[1] = hi.y + s.agentHeight, job.bmax[2] = hi.z;
    job.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    job.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / job.tileWorld)));
    job.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / job.tileWorld)));
    job.border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
    job.trianglesOfTile.assign(static_cast<size_t>(job.tilesX * job.tilesZ), {});
    const float margin = static_cast<float>(job.border) * s.cellSize;
    for (size_t t = 0; t < job.areas.size(); ++t) {
        if (job.areas[t] == RC_NULL_AREA) continue;
        Vec3 tlo(1e30f), thi(-1e30f);
        for (int k = 0; k < 3; ++k) {
            tlo = glm::min(tlo, g.vertices[g.indices[t * 3 + k]]);
            thi = glm::max(thi, g.vertices[g.indices[t * 3 + k]]);
        }
        const auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / job.tileWorld)), 0,
                              count - 1);
        };
        const int x0 = cell(tlo.x - margin, lo.x, job.tilesX),
                  x1 = cell(thi.x + margin, lo.x, job.tilesX);
        const int z0 = cell(tlo.z - margin, lo.z, job.tilesZ),
                  z1 = cell(thi.z + margin, lo.z, job.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                job.trianglesOfTile[static_cast<size_t>(z * job.tilesX + x)].push_back(
                    static_cast<int>(t));
    }
    return true;
}

/// Frees Recast's intermediate results when a tile build returns, on any path.
struct TileScratch {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~TileScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

/// Recast's settings for tile (tx, tz): its cells plus a border that sees past its edges.
rcConfig TileConfig(const Job& job, int tx, int tz) {
    const auto& s = job.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Roads are long and straight: unlimited edges give few, long polygons, and the path search
    // walks polygons, so fewer of them make it faster.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = job.border;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    const float margin = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = job.bmin[0] + static_cast<float>(tx) * job.tileWorld - margin;
    cfg.bmin[1] = job.bmin[1];
    cfg.bmin[2] = job.bmin[2] + static_cast<float>(tz) * job.tileWorld - margin;
    cfg.bmax[0] = job.bmin[0] + static_cast<float>(tx + 1) * job.tileWorld + margin;
    cfg.bmax[1] = job.bmax[1];
    cfg.bmax[2] = job.bmin[2] + static_cast<float>(tz + 1) * job.tileWorld + margin;
    return cfg;
}

/// Turns Recast's polygons of one tile into Detour tile data.
TileData Pack(const Job& job, const rcConfig& cfg, const TileScratch& w, int tx, int tz) {
    const auto& s = job.settings;
    dtNavMeshCreateParams p{};
    p.verts = w.pmesh->verts;
    p.vertCount = w.pmesh->nverts;
    p.polys = w.pmesh->polys;
    p.polyAreas = w.pmesh->areas;
    p.polyFlags = w.pmesh->flags;
    p.polyCount = w.pmesh->npolys;
    p.nvp = w.pmesh->nvp;
    p.detailMeshes = w.dmesh->meshes;
    p.detailVerts = w.dmesh->verts;
    p.detailVertsCount = w.dmesh->nverts;
    p.detailTris = w.dmesh->tris;
    p.detailTriCount = w.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    rcVcopy(p.bmin, w.pmesh->bmin);
    rcVcopy(p.bmax, w.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    TileData out;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return {};
    return out;
}

/// Rasterises the tile's triangles and keeps the spans an agent can stand on, clear of the kerbs.
bool Voxelise(const Job& job, const std::vector<int>& tris, const rcConfig& cfg, rcContext& ctx,
              TileScratch& w) {
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(tris.size() * 3);
    areas.reserve(tris.size());
    for (int t : tris) {
        for (int k = 0; k < 3; ++k)
            indices.push_back(job.geometry.indices[static_cast<size_t>(t) * 3 + k]);
        areas.push_back(job.areas[static_cast<size_t>(t)]);
    }
    const float* verts = &job.geometry.vertices[0].x;
    const int nverts = static_cast<int>(job.geometry.vertices.size());
    if (!rcCreateHeightfield(&ctx, *w.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(),
                              static_cast<int>(areas.size()), *w.hf, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.hf, *w.chf))
        return false;
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf);
}

/// Turns the walkable spans into polygons with a height detail mesh.
bool Polygonise(const rcConfig& cfg, rcContext& ctx, TileScratch& w) {
    // Monotone regions need no distance field, which makes them the fastest; on long straight
    // roads they give long polygons, which is what the path corners want anyway.
    if (!rcBuildRegionsMonotone(&ctx, *w.chf, cfg.borderSize, cfg.minRegionArea,
                                cfg.mergeRegionArea))
        return false;
    if (!rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset))
        return false;
    if (w.cset->nconts == 0) return false;
    if (!rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh)) return false;
    if (w.pmesh->npolys == 0) return false;
    if (!rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *w.dmesh))
        return false;
    for (int i = 0; i < w.pmesh->npolys; ++i)
        w.pmesh->flags[i] = w.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    return true;
}

/// One tile from start to finish; empty data when the tile has nothing walkable.
TileData BuildTile(const Job& job, int tx, int tz, rcContext& ctx) {
    const auto& tris = job.trianglesOfTile[static_cast<size_t>(tz * job.tilesX + tx)];
    if (tris.empty()) return {};
    const rcConfig cfg = TileConfig(job, tx, tz);
    TileScratch w;
    if (!Voxelise(job, tris, cfg, ctx, w) || !Polygonise(cfg, ctx, w)) return {};
    return Pack(job, cfg, w, tx, tz);
}

}  // namespace

/// Runs the tile builds (a friend of NavMesh, so it can fill in the Detour objects).
class NavMeshBuilder {
public:
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshSettings& settings, std::string* error) {
        auto fail = [&](std::string why) -> std::unique_ptr<NavMesh> {
            if (error) *error = why;
            log::Error("navigation mesh: {}", why);
            return nullptr;
        };
        if (geometry.indices.size() % 3 != 0) return fail("indices must come in threes");
        for (int i : geometry.indices)
            if (i < 0 || static_cast<size_t>(i) >= geometry.vertices.size())
                return fail("a triangle names a vertex that does not exist");
        if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.tileSize < 16)
            return fail("cell sizes must be positive and tiles at least 16 cells wide");

        Job job{geometry, settings};
        MarkWalkable(job);
        if (!Bucket(job)) return fail("no walkable triangle in the geometry");

        const int tiles = job.tilesX * job.tilesZ;
        const int tileBits = CeilLog2(static_cast<unsigned>(tiles));
        if (tileBits > 14)
            return fail("too many tiles for 32-bit polygon references: raise tileSize");
        std::vector<TileData> built(static_cast<size_t>(tiles));
        RunTiles(job, built, settings.threads);

        auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
        mesh->settings_ = settings;
        mesh->mesh_ = dtAllocNavMesh();
        dtNavMeshParams params{};
        rcVcopy(params.orig, job.bmin);
        params.tileWidth = job.tileWorld;
        params.tileHeight = job.tileWorld;
        params.maxTiles = 1 << tileBits;
        params.maxPolys = 1 << (kRefIndexBits - tileBits);
        if (dtStatusFailed(mesh->mesh_->init(&params))) {
            for (auto& t : built) dtFree(t.data);
            return fail("Detour refused the mesh parameters");
        }
        int added = 0;
        for (auto& t : built) {
            if (!t.data) continue;
            if (dtStatusFailed(mesh->mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr)))
                dtFree(t.data);
            else
                ++added;
        }
        if (added == 0) return fail("the geometry is too narrow or too steep for the agent");
        mesh->query_ = dtAllocNavMeshQuery();
        if (dtStatusFailed(mesh->query_->init(mesh->mesh_, 8192))) return fail("out of memory");
        mesh->filter_->setIncludeFlags(kWalkFlag);
        return mesh;
    }

private:
    static void RunTiles(const Job& job, std::vector<TileData>& built, int threads) {
        const int tiles = static_cast<int>(built.size());
        if (threads <= 0)
            threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        threads = std::min(threads, tiles);
        std::atomic<int> next{0};
        auto work = [&] {
            rcContext ctx(false);
            for (int i = next++; i < tiles; i = next++)
                built[static_cast<size_t>(i)] = BuildTile(job, i % job.tilesX, i / job.tilesX, ctx);
        };
        std::vector<std::thread> pool;
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }
};

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry,
                                        const NavMeshSettings& settings, std::string* error) {
    return NavMeshBuilder::Build(geometry, settings, error);
}

}  // namespace eng
