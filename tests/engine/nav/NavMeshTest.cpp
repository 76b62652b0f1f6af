/*
 * Builds navigation meshes from generated geometry and checks the paths, nearest points and build
 * errors they give. The grid that generates the roads also decides whether a point is on one, so
 * the expected answers come from plain arithmetic and not from the mesh. The fixture's tests share
 * one mesh, built once per suite, and only query it. The plain tests build their own from smaller,
 * damaged or identical input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/RoadGrid.h"

using eng::NavMesh;
using eng::NavMeshPathStatus;
using eng::Vec3;
using navtest::RoadGrid;

namespace {

// Sums the legs between neighbouring corners. Starting at index 1 makes an empty path or a single
// corner come out as zero.
float Length(const std::vector<Vec3>& corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

/// Every corner, and every point along each leg between corners, lies on a road.
void ExpectOnRoads(const RoadGrid& grid, const std::vector<Vec3>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_TRUE(grid.OnRoad(corners[i])) << "corner " << i << " at " << corners[i].x << ", "
                                             << corners[i].z << " is off the roads";
        if (i == 0) continue;
        const float leg = glm::distance(corners[i - 1], corners[i]);
        // Samples every half metre. A leg of zero length never enters the loop, so t / leg cannot
        // divide by zero.
        for (float t = 0; t < leg; t += 0.5f) {
            const Vec3 p = glm::mix(corners[i - 1], corners[i], t / leg);
            // ASSERT leaves only this helper: the first bad sample ends the check, but the calling
            // test carries on.
            ASSERT_TRUE(grid.OnRoad(p))
                << "leg " << i << " cuts across a block at " << p.x << ", " << p.z;
        }
    }
}

class RoadGridMesh : public ::testing::Test {
protected:
    // Ownership passes from the returned smart pointer to the static raw one, which
    // TearDownTestSuite deletes. A failed build leaves it null, hence the ASSERT_NE that opens
    // each test using it.
    static void SetUpTestSuite() { mesh_ = NavMesh::Build(RoadGrid{}.Geometry()).release(); }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }
    static NavMesh* mesh_;
    // Has to keep the default sizes, since the shared mesh was built from a default RoadGrid too.
    RoadGrid grid;
};
NavMesh* RoadGridMesh::mesh_ = nullptr;

}  // namespace

TEST_F(RoadGridMesh, BuildsInSeveralTiles) {
    ASSERT_NE(mesh_, nullptr);
    EXPECT_GT(mesh_->tileCount(), 4);
    // More polygons than tiles means that at least one tile holds two or more.
    EXPECT_GT(mesh_->polygonCount(), mesh_->tileCount());
}

// End points of one path query. Those used below lie on road centre lines, so a complete path must
// exist.
struct Trip {
    Vec3 from, to;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from Test
// and a second Test base would be ambiguous.
class RoadGridPaths : public RoadGridMesh, public ::testing::WithParamInterface<Trip> {};

TEST_P(RoadGridPaths, PathsFollowTheRoadsAndEndAtTheTarget) {
    ASSERT_NE(mesh_, nullptr);
    const Trip trip = GetParam();
    std::vector<Vec3> corners;
    ASSERT_EQ(mesh_->CalculatePath(trip.from, trip.to, corners), NavMeshPathStatus::Complete);
    ASSERT_GE(corners.size(), 2u);
    EXPECT_LT(glm::distance(corners.front(), trip.from), 1.0f);
    EXPECT_LT(glm::distance(corners.back(), trip.to), 1.0f);
    ExpectOnRoads(grid, corners);
    // On a grid the shortest way is the city-block distance, less what it can cut at the
    // corners of the crossings; it can never be the straight line across the blocks.
    const float manhattan = std::fabs(trip.to.x - trip.from.x) + std::fabs(trip.to.z - trip.from.z);
    // The straight trip from z = 50 to z = 450 has a distance of 400. With two corners its length
    // must lie between 400 - 2 * 8 * 2 = 368 and 401.
    EXPECT_LE(Length(corners), manhattan + 1.0f);
    EXPECT_GE(Length(corners), manhattan - 2 * grid.width * float(corners.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Trips, RoadGridPaths,
    ::testing::Values(Trip{{25, 0, 0}, {475, 0, 500}},      // across the whole city
                      Trip{{0, 0, 10}, {500, 0, 490}},      // corner to corner
                      Trip{{125, 0, 100}, {150, 0, 275}},   // a few blocks
                      Trip{{300, 0, 50}, {300, 0, 450}}));  // straight along one road

TEST_F(RoadGridMesh, NearestPointIsOnARoadAndFarPointsFindNone) {
    ASSERT_NE(mesh_, nullptr);
    // The nearest kerb, at x = 4, is 16 m across and 1 m down. The height counts in the distance,
    // so the result is a little over 16 m, inside both the search radius of 30 and the bound of 20
    // below.
    const auto hit = mesh_->SamplePosition({20, 1, 25}, 30);
    ASSERT_TRUE(hit.hit);
    EXPECT_TRUE(grid.OnRoad(hit.position));
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, Vec3(20, 1, 25)), 1e-3f);
    EXPECT_LT(hit.distance, 20.0f);
    EXPECT_FALSE(mesh_->SamplePosition({25, 0, 25}, 5).hit) << "a block centre is 21 m from a road";
    std::vector<Vec3> corners;
    EXPECT_EQ(mesh_->CalculatePath({25, 0, 25}, {100, 0, 0}, corners), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(corners.empty()) << "a start off the mesh has no path";
    // The nearest road ends at x = -4, 296 m from this target. That is too far to be approached,
    // unlike the target 6 m from a kerb in the next test, which gives a partial path.
    EXPECT_EQ(mesh_->CalculatePath({100, 0, 0}, {-300, 0, 0}, corners), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(corners.empty()) << "nor has a target far from every road";
}

TEST_F(RoadGridMesh, ATargetBesideTheRoadIsApproachedAsCloseAsTheRoadGoes) {
    ASSERT_NE(mesh_, nullptr);
    std::vector<Vec3> corners;
    const Vec3 stop(80, 0, 110);  // on the pavement, 6 m off the road along z = 100
    ASSERT_EQ(mesh_->CalculatePath({0, 0, 0}, stop, corners), NavMeshPathStatus::Partial);
    ExpectOnRoads(grid, corners);
    // The roads along x = 50 and x = 100 are at least 16 m from the stop, so the path should end
    // level with it on the road along z = 100.
    EXPECT_NEAR(corners.back().x, 80, 0.5f);
    EXPECT_NEAR(corners.back().z, 103.5f, 0.6f)
        << "the kerb nearest the stop, less the agent radius";
}

TEST(NavMesh, AnUnreachableTargetGivesAPartialPathToTheNearestPoint) {
    // Two blocks of 50 m put the outer kerb at x = 104, which leaves a gap of 96 m to the island.
    RoadGrid grid{2, 50, 8};
    auto geometry = grid.Geometry();
    geometry.AddQuad({200, 0, 0}, {220, 0, 20}, 0);  // an island
    auto mesh = NavMesh::Build(geometry);
    ASSERT_TRUE(mesh);
    std::vector<Vec3> corners;
    EXPECT_EQ(mesh->CalculatePath({0, 0, 0}, {210, 0, 10}, corners), NavMeshPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    EXPECT_TRUE(grid.OnRoad(corners.back()));
    EXPECT_GT(corners.back().x, 95.0f)
        << "the partial path should end at the edge nearest the island";
}

TEST(NavMesh, BadGeometryIsRefusedWithAReason) {
    struct Case {
        const char* what;
        eng::NavMeshGeometry geometry;
    };
    // An upright triangle with valid indices: the input is well formed but has no ground to walk
    // on.
    eng::NavMeshGeometry wall;
    wall.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    wall.indices = {0, 1, 2};
    eng::NavMeshGeometry dangling;
    dangling.vertices = {{0, 0, 0}, {10, 0, 0}};
    // Index 7 points past the two vertices.
    dangling.indices = {0, 1, 7};
    eng::NavMeshGeometry ragged = RoadGrid{}.Geometry();
    // One index short, so the last triangle lacks a corner.
    ragged.indices.pop_back();
    for (const Case& c : {Case{"empty", {}}, Case{"only a wall", wall}, Case{"dangling", dangling},
                          Case{"ragged", ragged}}) {
        std::string error;
        EXPECT_EQ(NavMesh::Build(c.geometry, {}, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(NavMesh, TheMeshIsTheSameHoweverManyThreadsBuildIt) {
    const auto geometry = RoadGrid{}.Geometry();
    eng::NavMeshSettings one, many;
    one.threads = 1;
    many.threads = 6;
    auto a = NavMesh::Build(geometry, one);
    auto b = NavMesh::Build(geometry, many);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->polygonCount(), b->polygonCount());
    std::vector<Vec3> pa, pb;
    a->CalculatePath({25, 0, 0}, {475, 0, 500}, pa);
    b->CalculatePath({25, 0, 0}, {475, 0, 500}, pb);
    // Must be an ASSERT, because the loop below indexes pb by the size of pa.
    ASSERT_EQ(pa.size(), pb.size());
    // Compared without tolerance: the thread count may not change even the last bit of a corner.
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i], pb[i]) << "corner " << i;
}
