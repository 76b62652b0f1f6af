/*
 * Answers walking queries on a Detour mesh: the nearest point, the height there, and a path
 * between two positions. CalculatePath snaps both ends to polygons, finds a chain of polygons
 * between them and reduces it to corner points. One mesh can be registered as current through a
 * pointer that does not own it.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <atomic>
#include <cmath>

namespace eng {

namespace {
NavMesh* g_current = nullptr;
std::atomic<uint64_t> g_nextId{1};
// Half sizes of the search box, which therefore spans 4 by 8 by 4 around the point.
constexpr float kExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 1024;
}  // namespace

// Only x and z of the corners are used; y sets the height. The index order makes both triangles
// face up, and a second quad uses 4, 6, 5 and 4, 7, 6.
void NavMeshGeometry::AddQuad(Vec3 min, Vec3 max, float y) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({min.x, y, min.z});
    vertices.push_back({max.x, y, min.z});
    vertices.push_back({max.x, y, max.z});
    vertices.push_back({min.x, y, max.z});
    for (int i : {0, 2, 1, 0, 3, 2}) indices.push_back(base + i);
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()), id_(g_nextId++) {}

NavMesh::~NavMesh() {
    // Keeps Current() from returning a destroyed mesh.
    if (g_current == this) g_current = nullptr;
    // The query refers to the mesh, so it is freed first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavMesh* NavMesh::Current() {
    return g_current;
}
void NavMesh::SetCurrent(NavMesh* mesh) {
    g_current = mesh;
}

int NavMesh::tileCount() const {
    int n = 0;
    // The const pointer selects Detour's public getTile overload. getMaxTiles counts slots, and an
    // empty slot has no header.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

unsigned NavMesh::NearestPolygon(Vec3 point, Vec3* onMesh) const {
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, kExtents, filter_.get(), &ref, nearest)))
        return 0;
    // The search can succeed without finding a polygon; ref is then 0 and onMesh stays untouched.
    if (ref && onMesh) *onMesh = Vec3(nearest[0], nearest[1], nearest[2]);
    return ref;
}

float NavMesh::HeightOn(unsigned poly, Vec3 point) const {
    float h = point.y;
    // The lookup fails when the point lies outside the polygon in x and z, and the point's own
    // height is returned.
    if (poly && dtStatusSucceed(query_->getPolyHeight(poly, &point.x, &h))) return h;
    return point.y;
}

NavMeshHit NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
    NavMeshHit hit;
    if (maxDistance <= 0) return hit;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, nearest)) ||
        !ref)
        return hit;
    const Vec3 p(nearest[0], nearest[1], nearest[2]);
    const float d = glm::length(p - point);
    // The box reaches beyond the radius at its corners: with a limit of 2, a point 1.9 off in both
    // x and z is 2.69 away and is refused.
    if (d > maxDistance) return hit;
    hit = {p, d, true};
    return hit;
}

NavMeshPathStatus NavMesh::CalculatePath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const {
    corners.clear();
    Vec3 from, to;
    const dtPolyRef startRef = NearestPolygon(start, &from);
    if (!startRef) return NavMeshPathStatus::Invalid;
    // Targets (a stop on the pavement, a terminal beside the road) often stand off the mesh:
    // head for the nearest mesh point instead, and call the path partial.
    dtPolyRef endRef = NearestPolygon(end, &to);
    bool moved = false;
    // Wider boxes are tried only while no polygon is found. A target 6 m to the side needs the 8 m
    // box and makes the path partial, whereas one snapped within kExtents can still be complete.
    for (const float reach : {8.0f, 32.0f}) {
        if (endRef) break;
        const float extents[3] = {reach, reach, reach};
        float nearest[3];
        if (dtStatusSucceed(
                query_->findNearestPoly(&end.x, extents, filter_.get(), &endRef, nearest)) &&
            endRef) {
            to = Vec3(nearest[0], nearest[1], nearest[2]);
            moved = true;
        }
    }
    if (!endRef) return NavMeshPathStatus::Invalid;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &from.x, &to.x, filter_.get(), polys,
                                             &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return NavMeshPathStatus::Invalid;
    const bool partial =
        moved || polys[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The chain stopped short of the target, so the goal is pulled onto its last polygon and the
    // corners end inside the chain.
    if (polys[polyCount - 1] != endRef) {
        float closest[3];
        if (dtStatusSucceed(
                query_->closestPointOnPoly(polys[polyCount - 1], &to.x, closest, nullptr)))
            to = Vec3(closest[0], closest[1], closest[2]);
    }
    // Calls on the same thread reuse this buffer of about 12 KB, kept off the stack, so the
    // results are copied into corners.
    static thread_local float straight[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, polyCount, straight, nullptr,
                                                nullptr, &count, kMaxCorners, 0)))
        return NavMeshPathStatus::Invalid;
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

}  // namespace eng
