// The route line on a real gameplay scene: its agent at the bus, the line along the navigation
// path's corners, retargeting, the restart event, the minimap that shows it, free ride.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/core/Find.h"
#include "engine/fx/LineRenderer.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "game/city/RoadGeometry.h"
#include "tests/game/route/RouteFixture.h"

namespace {

using routetest::FlatDistance;

/// The corners the navigation mesh gives from `from` (snapped onto the mesh) to `to`.
std::vector<eng::Vec3> MeshPath(eng::Vec3 from, eng::Vec3 to) {
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    std::vector<eng::Vec3> corners;
    const eng::NavMeshHit start = mesh->SamplePosition(from, 4);
    if (start.hit) mesh->CalculatePath(start.position, to, corners);
    return corners;
}

void ExpectSamePath(const std::vector<eng::Vec3>& line, const std::vector<eng::Vec3>& path) {
    ASSERT_EQ(line.size(), path.size());
    for (size_t i = 0; i < line.size(); ++i)
        EXPECT_LT(glm::distance(line[i], path[i]), 0.3f) << "corner " << i;
}

TEST(PathRenderer, LineStaysEmptyUntilTheFirstRetargetThenFollowsThePathCorners) {
    routetest::Level level(0);
    ASSERT_NE(level.line, nullptr);
    ASSERT_NE(level.bus, nullptr);
    PathRenderer& line = *level.line;
    EXPECT_EQ(line.player.Get(), level.bus->transform());
    level.h.StepSeconds(1);
    EXPECT_TRUE(line.redrawing()) << "the redraw runs from the start";
    EXPECT_FALSE(line.drawPath);
    EXPECT_TRUE(line.linePoints().empty()) << "nothing is drawn before a target is set";

    // The first pick-up stop is ahead along the spawn street; the drop-off is blocks away.
    eng::Transform* first = level.Marker(level.route().pickUpStops.front());
    eng::Transform* last = level.Marker(level.route().dropOffStop);
    line.routeAgent->transform()->SetPosition({0, 0, 0});
    line.Retarget(first);
    EXPECT_TRUE(line.drawPath);
    EXPECT_EQ(line.target.Get(), first);
    EXPECT_LT(FlatDistance(line.routeAgent->transform()->position(), level.BusPosition()), 0.01f)
        << "the agent is put at the bus";
    EXPECT_TRUE(line.routeAgent->gameObject()->activeSelf());
    EXPECT_TRUE(line.routeAgent->pathPending());
    level.h.StepSeconds(0.3);
    ExpectSamePath(line.linePoints(), MeshPath(level.BusPosition(), first->position()));
    EXPECT_LT(FlatDistance(line.linePoints().front(), level.BusPosition()), 1.0f);
    EXPECT_LT(FlatDistance(line.linePoints().back(), first->position()), 5.0f)
        << "it ends beside the stop";

    line.Retarget(last);
    level.h.StepSeconds(0.3);
    const std::vector<eng::Vec3> points = line.linePoints();
    ExpectSamePath(points, MeshPath(level.BusPosition(), last->position()));
    EXPECT_GT(points.size(), 2u) << "the drop-off is round some corners";
    EXPECT_LT(FlatDistance(points.back(), last->position()), 5.0f) << "retargeting moved the line";
    for (const eng::Vec3& p : points) EXPECT_TRUE(OnAnyRoad(CityMap::First(), {p.x, p.z}));
    // Drawn as flat paint just above the road, in the order of the path.
    const eng::LineRenderer& paint = *line.lineRenderer;
    EXPECT_EQ(paint.alignment, eng::LineRenderer::Alignment::Flat);
    ASSERT_EQ(paint.positionCount(), static_cast<int>(points.size()));
    const eng::Vec3 drawn = paint.transform()->TransformPoint(paint.GetPosition(1));
    EXPECT_NEAR(drawn.y - points[1].y, 0.12f, 0.05f);

    // The route controller warps the agent onto the bus after a stop, which drops its path: the
    // line still follows the bus afterwards.
    const eng::Vec3 on = level.BusPosition() + level.bus->transform()->forward() * 15.0f;
    level.bus->transform()->SetPosition(on);
    line.routeAgent->Warp(on);
    level.h.StepSeconds(0.3);
    EXPECT_LT(FlatDistance(line.linePoints().front(), on), 1.0f);
    ExpectSamePath(line.linePoints(), MeshPath(level.BusPosition(), last->position()));
}

TEST(PathRenderer, AfterTheBusIsPutElsewhereTheRestartEventRedrawsFromThere) {
    routetest::Level level(0);
    PathRenderer& line = *level.line;
    level.h.Step(2);
    eng::Transform* target = level.Marker(level.route().dropOffStop);
    line.Retarget(target);
    level.h.StepSeconds(0.3);
    // The crane's water reset puts the bus on another street; the line's sequence was stopped.
    const eng::Vec3 elsewhere = CityMap::First().freeRideStart.position + eng::Vec3(0, 0.1f, 0);
    line.StopPathRedraw();
    EXPECT_FALSE(line.redrawing());
    level.bus->transform()->SetPosition(elsewhere);
    level.h.StepSeconds(0.3);
    EXPECT_GT(FlatDistance(line.linePoints().front(), elsewhere), 20.0f)
        << "stopped: the old line stays";
    PathRenderer::StopAndRestartPathRendereing.Raise();
    EXPECT_TRUE(line.redrawing());
    EXPECT_LT(FlatDistance(line.routeAgent->transform()->position(), elsewhere), 1.0f)
        << "agent at the bus";
    level.h.StepSeconds(0.3);
    ExpectSamePath(line.linePoints(), MeshPath(level.BusPosition(), target->position()));
    EXPECT_LT(FlatDistance(line.linePoints().front(), level.BusPosition()), 1.0f);
    // It keeps redrawing as the bus moves on from there.
    const float heading = CityMap::First().freeRideStart.heading;
    const eng::Vec3 further = elsewhere + eng::math::Euler(0, heading, 0) * eng::Vec3(0, 0, 20);
    level.bus->transform()->SetPosition(further);
    level.h.StepSeconds(0.3);
    EXPECT_LT(FlatDistance(line.linePoints().front(), further), 1.0f);

    // Disabled, it no longer listens.
    line.SetEnabled(false);
    line.routeAgent->Warp(elsewhere);
    PathRenderer::StopAndRestartPathRendereing.Raise();
    EXPECT_LT(FlatDistance(line.routeAgent->transform()->position(), elsewhere), 1.0f);
}

TEST(PathRenderer, RouteMinimapLooksDownOnTheBusAndShowsInARoundHudView) {
    routetest::Level level(0);
    PathRenderer& line = *level.line;
    level.h.Step(2);
    ASSERT_TRUE(line.minimapCam);
    auto* cam = line.minimapCam->gameObject()->GetComponent<eng::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->projection, eng::Camera::Projection::Orthographic);
    ASSERT_NE(cam->targetTexture, nullptr);
    EXPECT_GT(glm::dot(line.minimapCam->forward(), eng::Vec3(0, -1, 0)), 0.999f) << "straight down";
    EXPECT_LT(FlatDistance(line.minimapCam->position(), level.BusPosition()), 0.01f);
    EXPECT_GT(line.minimapCam->position().y, level.BusPosition().y + 50);
    EXPECT_EQ(line.minimapCam->rotation(), line.mapContainer->rotation());
    // Heading-up: the bus's forward is the top of the picture.
    const eng::Vec3 busForward = level.bus->transform()->forward();
    EXPECT_GT(glm::dot(line.minimapCam->up(), busForward), 0.99f);

    eng::GameObject* mask = level.h.scene().Find("Minimap Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->GetComponent<eng::Mask>()->circle);
    EXPECT_EQ(mask->transform()->parent()->parent()->gameObject()->name(), "HUD");
    auto* view = mask->GetComponentInChildren<eng::RawImage>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->texture, nullptr);
    EXPECT_EQ(view->texture->renderTexture(), cam->targetTexture)
        << "it shows the camera's render texture";
    EXPECT_EQ(view->texture->width(), cam->targetTexture->width());
}

/// Pixels of the minimap picture painted in the route line's colours (its blue band or arrows
/// on it): nothing else in the city is that saturated a blue.
int RoutePixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 2] > 180 && rgba[i] < 110 && rgba[i + 1] > 100 && rgba[i + 1] < 210) ++n;
    return n;
}

TEST(PathRenderer, TheMinimapCameraPicturesTheRouteLine) {
    // Level 1: level 0 starts beside its terminal, whose blue guide arrows are in the picture.
    routetest::Level level(1, GameMode::Career, true);
    if (!level.renderer->hasGL())
        GTEST_SKIP() << "no EGL device: offscreen rendering is not possible here";
    PathRenderer& line = *level.line;
    auto* cam = line.minimapCam->gameObject()->GetComponent<eng::Camera>();
    level.h.Step(2);
    const int before = RoutePixels(cam->targetTexture->ReadPixels());
    line.Retarget(level.Marker(level.route().dropOffStop));
    level.h.StepSeconds(0.3);
    const std::vector<uint8_t> picture = cam->targetTexture->ReadPixels();
    if (const char* dir = std::getenv("CITYBUS_SHOTS")) {
        level.renderer->SaveScreenshot(std::string(dir) + "/route_line.png");
        const int w = cam->targetTexture->width(), hgt = cam->targetTexture->height();
        stbi_write_png((std::string(dir) + "/route_minimap.png").c_str(), w, hgt, 4, picture.data(),
                       w * 4);
    }
    const int after = RoutePixels(picture);
    EXPECT_LT(before, 20) << "no route before a target is set";
    // A 2.2 m line over the 90 m the picture spans is about 6 pixels wide: at least a street's
    // length of it is in view from the spawn point.
    EXPECT_GT(after, 150) << "the route line shows on the minimap";
}

TEST(PathRenderer, FreeRideHidesTheRouteLine) {
    routetest::Level level(0, GameMode::FreeRide);
    ASSERT_NE(level.line, nullptr);
    level.h.Step(2);
    EXPECT_FALSE(level.line->lineRenderer->gameObject()->activeInHierarchy());
    EXPECT_FALSE(level.line->isActiveAndEnabled());
}

}  // namespace
