#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace eng {

/// Moves its object over the current navigation mesh toward a destination, with game time.
/// SetDestination asks for a path, which the NavSystem finds at the end of the frame (until then
/// pathPending is true); then the agent walks the path's corners, speeding up and braking with
/// `acceleration` and turning with `angularSpeed`. Moving the object's transform by hand places
/// the agent there (it finds a new path to its destination).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           ///< m/s
    float acceleration = 8.0f;    ///< m/s²
    float angularSpeed = 120.0f;  ///< degrees per second
    float stoppingDistance = 0;   ///< metres short of the destination where it stops
    bool updateRotation = true;   ///< turn the object toward where it walks
    /// While true the agent keeps its path but does not move.
    bool isStopped = false;

    /// Places the agent on the mesh at the nearest point to `position` (dropping its path).
    /// False when there is no mesh point close by; the agent is then off the mesh.
    bool Warp(Vec3 position);
    /// Asks for a path to `target`. False (with a log line) when the agent is off the mesh.
    bool SetDestination(Vec3 target);
    void ResetPath();

    bool isOnNavMesh() const;
    bool hasPath() const { return !corners_.empty(); }
    bool pathPending() const { return pending_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    Vec3 destination() const { return destination_; }
    /// The path still ahead: the agent's position, then the corners left (last is the end).
    std::vector<Vec3> pathCorners() const;
    /// Metres left along the path; infinity while a path is pending, 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }

    /// Called by the NavSystem: finds a pending path, then moves by `dt` seconds.
    void Tick(float dt);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    /// Binds the agent to the current mesh at its transform's position if it is not bound yet or
    /// the mesh changed. Returns whether it is on the mesh.
    bool Attach() const;
    void FindPendingPath();
    void Move(float dt);
    /// Moves `at` `step` metres along the corners, dropping those passed; returns the heading.
    Vec3 WalkAlong(float step, Vec3& at);
    void Turn(Vec3 direction, float dt);
    void Place(Vec3 p);

    mutable const NavMesh* mesh_ = nullptr;
    mutable uint64_t meshId_ = 0;
    mutable unsigned poly_ = 0;
    mutable Vec3 written_{std::numeric_limits<float>::quiet_NaN()};
    std::vector<Vec3> corners_;  // corners still ahead, the next first
    Vec3 destination_{0};
    Vec3 velocity_{0};
    bool pending_ = false;
    bool hasDestination_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    int registryIndex_ = -1;
    friend class NavSystem;
};

}  // namespace eng
