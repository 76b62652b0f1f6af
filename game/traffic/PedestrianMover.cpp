/*
 * Moves a pedestrian round its loop of points with a routine that lives as long as the component
 * is enabled. OnEnable starts it and OnDisable stops it, while Start puts the walker on its
 * current point. The routine waits before its first step and builds the node list itself if it is
 * still empty.
 */
#include "game/traffic/PedestrianMover.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/traffic/LoopStep.h"
#include "game/traffic/PedestrianWayPoint.h"

void PedestrianMover::OnEnable() {
    StartWalking();
}

void PedestrianMover::OnDisable() {
    StopWalking();
}

void PedestrianMover::StartWalking() {
    // Refusing a second start keeps two routines from moving the same walker.
    if (walking() || !gameObject()->activeInHierarchy()) return;
    walk_ = StartRoutine(IEStartWalking());
}

void PedestrianMover::StopWalking() {
    if (walk_) StopRoutine(walk_);
    walk_ = {};
}

void PedestrianMover::BuildNodes() {
    nodes.clear();
    if (!pedestrianWayPoint) return;
    for (eng::Transform* t : pedestrianWayPoint->pathTransforms)
        if (t && t != path) nodes.push_back(t);
}

void PedestrianMover::Start() {
    anim = gameObject()->GetComponent<eng::Animator>();
    pedestrianTransform = transform();
    PlaceOnLoop();
}

void PedestrianMover::PlaceOnLoop() {
    BuildNodes();
    if (nodes.empty()) return;
    // Wraps any index into range, negatives included: with 5 nodes, -1 gives -1 + 5 = 4.
    currentPoint =
        ((currentPoint % static_cast<int>(nodes.size())) + static_cast<int>(nodes.size())) %
        static_cast<int>(nodes.size());
    const eng::Vec3 at = nodes[static_cast<size_t>(currentPoint)]->position() + offset;
    const eng::Vec3 next =
        nodes[static_cast<size_t>((currentPoint + 1) % static_cast<int>(nodes.size()))]->position();
    // Already standing there (the builder placed it): leave the pose, and the physics, alone.
    eng::Vec3 ahead = next - at;
    ahead.y = 0;
    if (glm::distance(transform()->position(), at) < 1e-4f &&
        (glm::length(ahead) < 1e-4f ||
         glm::dot(transform()->forward(), glm::normalize(ahead)) > 0.9999f))
        return;
    transform()->SetPosition(at);
    // Facing the point it stands on is no direction: face the next one.
    FaceYawToward(*transform(), next);
}

eng::Routine PedestrianMover::IEStartWalking() {
    const eng::WaitForSeconds wait{_walkStepDelay};
    co_await wait;
    float last = eng::Time::time();
    for (;;) {
        if (nodes.empty()) BuildNodes();
        if (!nodes.empty()) {
            const int n = static_cast<int>(nodes.size());
            currentPoint = ((currentPoint % n) + n) % n;
            const eng::Vec3 point = nodes[static_cast<size_t>(currentPoint)]->position();
            targetPosition = point + offset;
            // A step covers the time since the previous one: walking at `speed` whatever the
            // frame rate, rather than one frame's worth per pause.
            const float now = eng::Time::time();
            // At 2 m/s with 0.12 s since the last step, this is 0.24 m.
            step = speed * (now - last);
            last = now;
            // The threshold is a squared distance, so 0.3 means the next point is chosen within
            // about 0.55 m.
            if (StepTowardPoint(*transform(), point, offset, step, distanceTreshold))
                currentPoint = (currentPoint + 1) % n;
        }
        co_await eng::NextFrame{};
        co_await wait;
    }
}
