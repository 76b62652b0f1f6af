#include "game/level/PathRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/fx/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/core/Layers.h"
#include "game/level/RouteMinimap.h"
#include "packages/vehicle/VehicleController.h"

namespace {

/// The bus root (the object that drives) for whatever carries the player tag.
eng::Transform* BusRoot(eng::GameObject* tagged) {
    if (!tagged) return nullptr;
    for (eng::Transform* t = tagged->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<pkg::vehicle::VehicleController>()) return t;
    return tagged->transform();
}

const std::vector<eng::Vec3> kNoPoints;

constexpr float kLineWidth = 2.2f;    // metres across
constexpr float kArrowRepeat = 4.0f;  // metres of line per arrow

/// One stretch of the line's paint: a blue band edged in dark blue with a white arrow pointing
/// along the way, made
/// once; the line repeats it every few metres, so the way to go reads even on the minimap.
std::shared_ptr<eng::Texture> RouteArrows() {
    static std::shared_ptr<eng::Texture> texture = [] {
        const int w = 64, h = 32;
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                const float along = (px + 0.5f) / w * kArrowRepeat;
                const float across = ((py + 0.5f) / h - 0.5f) * kLineWidth;
                const float d = along - (2.6f - 0.9f * std::fabs(across));
                const bool arrow = d > -0.55f && d < 0 && std::fabs(across) < 0.7f;
                // A dark edge on both sides keeps the line readable on white snow and on pale
                // concrete; the strong blue reads on dark asphalt.
                const bool edge = std::fabs(across) > kLineWidth * 0.5f - 0.28f;
                uint8_t* p = &rgba[static_cast<size_t>((py * w + px) * 4)];
                const uint8_t band[4] = {20, 120, 245, 255}, white[4] = {255, 255, 255, 255},
                              dark[4] = {8, 28, 78, 255};
                const uint8_t* c = edge ? dark : arrow ? white : band;
                std::copy(c, c + 4, p);
            }
        auto t = eng::Texture::FromRGBA(w, h, rgba.data(), true);
        t->SetRepeat(true);
        return t;
    }();
    return texture;
}

}  // namespace

void PathRenderer::OnEnable() {
    StopAndRestartPathRendereing.Subscribe(this, &PathRenderer::StopPathRedraw);
    StopAndRestartPathRendereing.Subscribe(this, &PathRenderer::StartPathRedraw);
    StopAndRestartPathRendereing.Subscribe(this, &PathRenderer::ResetAgentPosition);
}

void PathRenderer::OnDisable() {
    StopAndRestartPathRendereing.Unsubscribe(this, &PathRenderer::StopPathRedraw);
    StopAndRestartPathRendereing.Unsubscribe(this, &PathRenderer::StartPathRedraw);
    StopAndRestartPathRendereing.Unsubscribe(this, &PathRenderer::ResetAgentPosition);
}

void PathRenderer::Start() {
    StartPathRedraw();
}

void PathRenderer::StartPathRedraw() {
    if (IsRoutineRunning(redraw_)) return;
    redraw_ = StartRoutine(IEPathRedraw());
}

void PathRenderer::StopPathRedraw() {
    StopRoutine(redraw_);
    redraw_ = {};
}

eng::Transform* PathRenderer::Bus() {
    if (!player) player = BusRoot(eng::FindWithTag(tags::Player));
    return player.Get();
}

void PathRenderer::ResetAgentPosition() {
    eng::NavMeshAgent* agent = routeAgent.Get();
    eng::Transform* bus = Bus();
    if (!agent || !bus) return;
    agent->Warp(bus->position() + offset);
    // A warp drops the agent's path, and the redraw only follows an agent that has one.
    if (drawPath) SetDestination();
}

void PathRenderer::SetDestination() {
    eng::NavMeshAgent* agent = routeAgent.Get();
    eng::Transform* goal = target.Get();
    if (!agent || !goal || !agent->isOnNavMesh()) return;
    agent->SetDestination(goal->position());
}

void PathRenderer::UpdateLineRenderer(const std::vector<eng::Vec3>& points) {
    if (eng::LineRenderer* line = lineRenderer.Get()) line->SetPositions(points);
}

const std::vector<eng::Vec3>& PathRenderer::linePoints() const {
    const eng::LineRenderer* line = lineRenderer.Get();
    return line ? line->positions() : kNoPoints;
}

void PathRenderer::Retarget(eng::Transform* newTarget) {
    eng::NavMeshAgent* agent = routeAgent.Get();
    eng::GameObject* agentObject = agent ? agent->gameObject() : nullptr;
    if (agentObject) agentObject->SetActive(false);
    target = newTarget;
    if (eng::Transform* bus = Bus(); agentObject && bus)
        agentObject->transform()->SetPosition(bus->position());
    if (agentObject) agentObject->SetActive(true);
    SetDestination();
    drawPath = true;
}

void PathRenderer::Update() {
    if (eng::Transform* cam = minimapCam.Get())
        if (eng::Transform* container = mapContainer.Get()) cam->SetRotation(container->rotation());
    // Developer shortcut kept in every build.
    if (eng::Input::GetKeyDown(eng::KeyCode::Minus)) {
        SetDestination();
        eng::log::Info("Minus");
    }
}

eng::Routine PathRenderer::IEPathRedraw() {
    const eng::WaitForSeconds wait{redrawDelay};
    for (;;) {
        co_await wait;
        eng::NavMeshAgent* agent = routeAgent.Get();
        // Someone else may have warped the agent (the route controller puts it on the bus after
        // a stop), which drops its path: ask for the way again.
        if (agent && drawPath && !agent->hasPath() && !agent->pathPending()) SetDestination();
        if (agent && agent->hasPath() && drawPath) {
            ResetAgentPosition();
            SetDestination();
            // The path is found at the end of the frame; a failed query leaves no path.
            while (routeAgent && routeAgent->pathPending()) co_await eng::NextFrame{};
            if (routeAgent && routeAgent->hasPath()) UpdateLineRenderer(routeAgent->pathCorners());
        }
        co_await eng::NextFrame{};
    }
}

PathRenderer* BuildPathRenderer(eng::Scene& scene, eng::GameObject* holder) {
    if (!holder) return nullptr;
    auto* route = holder->AddComponent<PathRenderer>();
    route->player = BusRoot(scene.FindWithTag(tags::Player));

    // Flat paint a hand's breadth above the road, so it never flickers into the tarmac.
    eng::GameObject* lineObject = scene.CreateObject("Route Line", holder->transform());
    lineObject->transform()->SetPosition({0, 0.12f, 0});
    auto* line = lineObject->AddComponent<eng::LineRenderer>();
    line->useWorldSpace = false;
    line->alignment = eng::LineRenderer::Alignment::Flat;
    line->startWidth = line->endWidth = kLineWidth;
    line->startColor = line->endColor = {1, 1, 1, 1};
    line->textureLength = kArrowRepeat;
    line->material->mainTexture = RouteArrows();
    route->lineRenderer = line;

    eng::GameObject* agentObject = scene.CreateObject("Route Agent", holder->transform());
    if (eng::Transform* bus = route->player.Get())
        agentObject->transform()->SetPosition(bus->position());
    auto* agent = agentObject->AddComponent<eng::NavMeshAgent>();
    // It only finds the way: the redraw puts it back at the bus every time.
    agent->isStopped = true;
    agent->updateRotation = false;
    route->routeAgent = agent;

    const RouteMinimap minimap = BuildRouteMinimap(scene, route->player.Get());
    route->mapContainer = minimap.mapContainer;
    route->minimapCam = minimap.camera->transform();
    return route;
}
