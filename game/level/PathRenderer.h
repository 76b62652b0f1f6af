#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class LineRenderer;
class NavMeshAgent;
class Scene;
class Transform;
}  // namespace eng

/// The route line: a navigation agent kept at the bus asks the city's navigation mesh for the
/// way to `target`, and a line along that path's corners is redrawn every `redrawDelay` seconds.
/// Nothing is drawn until the route controller first retargets it (which sets `drawPath`).
class PathRenderer : public eng::Behaviour {
public:
    /// Raised when the bus was put somewhere else (the crane's water reset): the line stops,
    /// starts again and its agent jumps to the bus.
    static inline eng::Event<> StopAndRestartPathRendereing;

    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> player;
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::NavMeshAgent> routeAgent;
    eng::Vec3 offset{0, 0, 0};
    bool drawPath = false;
    float redrawDelay = 0.1f;
    /// Each frame `minimapCam` takes the rotation of `mapContainer`.
    eng::Ref<eng::Transform> mapContainer, minimapCam;

    void StartPathRedraw();
    void StopPathRedraw();
    /// Warps the route agent to the bus position + `offset`.
    void ResetAgentPosition();
    /// Asks the route agent for a path to `target`, when both are there and the agent stands on
    /// the navigation mesh.
    void SetDestination();
    void UpdateLineRenderer(const std::vector<eng::Vec3>& points);

    /// What the route controller does to retarget the line: hide the agent's object, set
    /// `target`, put the agent at the bus, show it again, SetDestination(), set `drawPath`.
    void Retarget(eng::Transform* newTarget);
    /// The points the line shows now (the path's corners from the bus to the target).
    const std::vector<eng::Vec3>& linePoints() const;
    bool redrawing() const { return IsRoutineRunning(redraw_); }

    void Start() override;
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine IEPathRedraw();
    /// The bus, found by its tag when the scene did not wire it.
    eng::Transform* Bus();
    eng::RoutineHandle redraw_;
};

/// Puts a PathRenderer on the scene's route line object `holder`: a flat route-coloured line a
/// little above the road, the route agent as a child, the bus as `player`, and the route minimap
/// (camera and round HUD view) as its map container and camera. Returns the behaviour.
PathRenderer* BuildPathRenderer(eng::Scene& scene, eng::GameObject* holder);
