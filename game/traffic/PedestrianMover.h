#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
class PedestrianWayPoint;

/// Walks a pedestrian round its sidewalk loop in small steps, turning to face each point.
class PedestrianMover : public eng::Behaviour {
public:
    float _walkStepDelay = 0.1f;
    // Wrapped into the range of `nodes` before use, so a start beyond the end is allowed.
    int currentPoint = 0;
    PedestrianWayPoint* pedestrianWayPoint = nullptr;
    eng::Transform* path = nullptr;
    std::vector<eng::Transform*> nodes;
    float speed = 2;                // m/s
    // Checked against a squared distance: 0.3 means about 0.55 m.
    float distanceTreshold = 0.3f;  // m²
    eng::Animator* anim = nullptr;
    eng::Vec3 offset{0};
    eng::Vec3 targetPosition{0};
    float step = 0;
    eng::Transform* pedestrianTransform = nullptr;

    void StartWalking();
    void StopWalking();
    bool walking() const { return IsRoutineRunning(walk_); }

    void Start() override;
    /// Stands the walker on its current point of the loop, facing the next one. Start does it;
    /// the builder does it too, so a hundred walkers are not carried across the city in the
    /// level's first frame.
    void PlaceOnLoop();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildNodes();
    eng::Routine IEStartWalking();
    eng::RoutineHandle walk_;
};
