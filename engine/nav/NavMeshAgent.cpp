/*
 * Walks an agent along a path over the current mesh, one Tick at a time. Tick binds the agent to
 * the mesh, snaps it there if something else moved the transform, runs a pending path search and
 * then moves. SetDestination only stores the target and raises pending_, so the search waits for
 * the next Tick. Place records in written_ the position it wrote, and comparing the transform with
 * that record reveals moves made elsewhere.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/nav/NavSystem.h"

namespace eng {

namespace {
constexpr float kArrived = 1e-3f;      // metres: the end counts as reached
constexpr float kMovedByHand = 1e-3f;  // metres: the transform moved without the agent
}  // namespace

void NavMeshAgent::EngineEnable() {
    // NaN matches no position, so the first Tick treats the agent as moved by hand and snaps it to
    // the mesh.
    written_ = Vec3(std::numeric_limits<float>::quiet_NaN());
    velocity_ = Vec3(0);
    if (NavSystem* system = NavSystem::Current())
        system->Register(this);
    else
        log::Warn("navigation agent on {}: the engine has no NavSystem, so it will not move",
                  gameObject()->name());
}

void NavMeshAgent::EngineDisable() {
    ResetPath();
    hasDestination_ = false;
    if (NavSystem* system = NavSystem::Current()) system->Unregister(this);
}

// Looks up the polygon again only after a mesh change or an outside move. It leaves written_
// alone, so Tick can still see that move.
bool NavMeshAgent::Attach() const {
    const NavMesh* current = NavMesh::Current();
    if (!current) {
        mesh_ = nullptr;
        meshId_ = 0;
        poly_ = 0;
        return false;
    }
    const Vec3 p = transform()->position();
    // The negated <= counts a NaN distance as moved; a plain > would be false for it.
    const bool movedByHand = !(glm::distance(p, written_) <= kMovedByHand);
    if (current->id() != meshId_ || movedByHand) {
        mesh_ = current;
        meshId_ = current->id();
        poly_ = current->NearestPolygon(p, nullptr);
    }
    return poly_ != 0;
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && Attach();
}

void NavMeshAgent::Place(Vec3 p) {
    transform()->SetPosition(p);
    written_ = transform()->position();
}

bool NavMeshAgent::Warp(Vec3 position) {
    const NavMesh* current = NavMesh::Current();
    if (!current) return false;
    Vec3 on;
    const unsigned poly = current->NearestPolygon(position, &on);
    if (!poly) return false;
    mesh_ = current;
    meshId_ = current->id();
    poly_ = poly;
    Place(on);
    ResetPath();
    velocity_ = Vec3(0);
    return true;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!isOnNavMesh()) {
        log::Warn(
            "navigation agent on {}: SetDestination needs the agent on a navigation mesh "
            "(Warp it onto one first)",
            gameObject()->name());
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    pending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    pending_ = false;
    status_ = NavMeshPathStatus::Invalid;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    std::vector<Vec3> out;
    if (corners_.empty()) return out;
    out.reserve(corners_.size() + 1);
    out.push_back(transform()->position());
    out.insert(out.end(), corners_.begin(), corners_.end());
    return out;
}

float NavMeshAgent::remainingDistance() const {
    if (pending_) return std::numeric_limits<float>::infinity();
    float total = 0;
    Vec3 at = transform()->position();
    for (const Vec3& c : corners_) {
        total += glm::distance(at, c);
        at = c;
    }
    return total;
}

void NavMeshAgent::FindPendingPath() {
    if (!pending_) return;
    // Cleared before the search, so a target without a path is tried once, not on each Tick.
    pending_ = false;
    std::vector<Vec3> path;
    status_ = mesh_->CalculatePath(transform()->position(), destination_, path);
    corners_.clear();
    if (status_ == NavMeshPathStatus::Invalid || path.empty()) return;
    // The first corner is where the agent stands.
    corners_.assign(path.size() > 1 ? path.begin() + 1 : path.begin(), path.end());
}

void NavMeshAgent::Turn(Vec3 direction, float dt) {
    direction.y = 0;
    if (!updateRotation || glm::length2(direction) < 1e-8f) return;
    const Quat current = transform()->rotation();
    const Quat goal = math::LookRotation(glm::normalize(direction));
    const float angle = math::Angle(current, goal);
    const float allowed = angularSpeed * dt;
    // At 120 degrees per second and dt 0.05 the limit is 6 degrees, so a 90 degree turn advances
    // by 6/90. An angle of zero takes the first branch and never reaches the division.
    transform()->SetRotation(angle <= allowed ? goal : math::Slerp(current, goal, allowed / angle));
}

// Spends `step` across as many corners as it covers: with corners 0.4 m and then 2 m further on, a
// step of 1 m drops the first and goes 0.6 m toward the second.
Vec3 NavMeshAgent::WalkAlong(float step, Vec3& at) {
    Vec3 heading(0);
    while (step > 0 && !corners_.empty()) {
        const Vec3 to = corners_.front() - at;
        const float d = glm::length(to);
        if (d > 1e-6f) heading = to / d;
        if (step < d) {
            at += heading * step;
            return heading;
        }
        at = corners_.front();
        step -= d;
        // The last corner stays until the arrival check, so the path reads as reaching it.
        if (corners_.size() == 1) break;
        corners_.erase(corners_.begin());
    }
    return heading;
}

void NavMeshAgent::Move(float dt) {
    if (dt <= 0) return;
    if (corners_.empty() || isStopped) {
        velocity_ = Vec3(0);
        return;
    }
    const float remaining = remainingDistance();
    const float ahead = remaining - stoppingDistance;
    if (ahead <= kArrived) {
        velocity_ = Vec3(0);
        // With a stopping distance the agent halts while corners remain, so the path survives and
        // lowering stoppingDistance lets it walk on.
        if (remaining <= kArrived) corners_.clear();
        return;
    }
    // Brake so that the agent comes to rest at the stopping distance.
    const float brake = std::sqrt(2.0f * std::max(acceleration, 0.01f) * ahead);
    // With acceleration 8, 1 m ahead allows 4 m/s, so a speed of 3.5 still rules; at 0.25 m the
    // brake limits it to 2 m/s.
    const float target = std::min(speed, brake);
    const float now = math::MoveTowards(glm::length(velocity_), target, acceleration * dt);
    // Capping at `ahead` keeps a long frame from overshooting the stopping point.
    const float step = std::min(now * dt, ahead);

    Vec3 at = transform()->position();
    const Vec3 heading = WalkAlong(step, at);
    Place(at);
    velocity_ = heading * now;
    Turn(heading, dt);
    if (corners_.size() == 1 && glm::distance(at, corners_.front()) <= kArrived) {
        corners_.clear();
        velocity_ = Vec3(0);
    }
    // Attach reuses poly_ while the agent stays where Place put it, so it must match the new
    // position.
    poly_ = mesh_->NearestPolygon(at, nullptr);
}

void NavMeshAgent::Tick(float dt) {
    if (!Attach()) {
        velocity_ = Vec3(0);
        return;
    }
    const Vec3 p = transform()->position();
    if (!(glm::distance(p, written_) <= kMovedByHand)) {
        // Placed by hand (or just enabled): stand on the mesh there and find the way again.
        Vec3 on;
        poly_ = mesh_->NearestPolygon(p, &on);
        if (!poly_) return;
        Place(on);
        // Only an unfinished path is searched again; an agent that has arrived has no corners and
        // stays where it was put.
        if (hasDestination_ && !corners_.empty()) pending_ = true;
    }
    FindPendingPath();
    Move(dt);
}

}  // namespace eng
