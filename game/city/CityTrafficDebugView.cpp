/*
 * Builds a line object for each loop and zone once, all under one hidden parent, and afterwards
 * only switches that parent on and off. The key handler sits on the root above it, so hiding the
 * lines leaves the handler's own object active.
 */
#include "game/city/CityTrafficDebugView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/input/Input.h"
#include "game/city/CityTraffic.h"

namespace {

// The ground point's y becomes world z, and `y` is the height. The first point is repeated at the
// end, so four corners give five positions.
void Line(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
          const std::vector<eng::Vec2>& points, eng::Vec4 color, float y) {
    std::vector<eng::Vec3> line;
    for (eng::Vec2 p : points) line.emplace_back(p.x, y, p.y);
    if (!points.empty()) line.emplace_back(points[0].x, y, points[0].y);  // closed
    auto* r =
        scene.CreateObject("Debug " + name, parent->transform())->AddComponent<eng::LineRenderer>();
    r->alignment = eng::LineRenderer::Alignment::Flat;
    r->startWidth = r->endWidth = 0.5f;
    r->startColor = r->endColor = color;
    r->SetPositions(line);
}

}  // namespace

void CityTrafficDebugView::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::F9) && view) view->SetActive(!view->activeSelf());
}

eng::GameObject* BuildCityTrafficDebugView(eng::Scene& scene, const CityTraffic& traffic) {
    eng::GameObject* root = scene.CreateObject("Traffic Debug View");
    eng::GameObject* view = scene.CreateObject("Lines", root->transform());
    for (const auto& loop : traffic.laneLoops)
        Line(scene, view, loop.id, loop.points,
             loop.kind == "village" ? eng::Vec4(0, 0, 1, 1) : eng::Vec4(0.35f, 0, 1, 1), 0.08f);
    for (const auto& loop : traffic.sidewalkLoops)
        Line(scene, view, loop.id, loop.points, {1, 0, 0, 1}, 0.25f);
    for (const auto& z : traffic.freeZones) {
        // Line joins the corners in the order given, so they must run round the rectangle;
        // swapping two would draw crossing diagonals. A centre of (10, 20) and size (8, 4) give
        // (6, 18), (14, 18), (14, 22) and (6, 22).
        const eng::Vec2 h = z.size * 0.5f;
        Line(scene, view, z.id,
             {z.center + eng::Vec2(-h.x, -h.y), z.center + eng::Vec2(h.x, -h.y),
              z.center + eng::Vec2(h.x, h.y), z.center + eng::Vec2(-h.x, h.y)},
             {1, 0.85f, 0, 1}, 0.3f);
    }
    view->SetActive(false);
    // The component needs `view` set here, since Update ignores the key without it.
    root->AddComponent<CityTrafficDebugView>()->view = view;
    return root;
}
