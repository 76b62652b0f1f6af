/*
 * Drives a traffic car along a closed loop of waypoints, with wheel colliders for motion and ray
 * and box casts for sight. Each physics step sets steering, motor and brakes first and looks at
 * the surroundings afterwards, so what the sensors and the road check decide takes effect in the
 * next step. The flags carry this over: avoiding keeps the sensors' steering angle from being
 * replaced by the waypoint's, movingTowaradsRoad swaps the waypoint for the last good road
 * position, and reversing leaves motor and steering to a routine.
 */
#include "game/traffic/AiCarEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/Route.h"
#include "game/traffic/TrafficNames.h"

namespace {

bool HitTagged(const eng::RaycastHit& hit, const char* tag) {
    return hit.collider && hit.collider->gameObject()->CompareTag(tag);
}

/// Sensor rays see solid things only: the stop triggers, zones and waypoints on the lanes would
/// count as obstacles otherwise.
bool Ray(eng::Vec3 origin, eng::Vec3 direction, float length, eng::RaycastHit& hit) {
    return eng::Physics::Raycast(origin, direction, hit, length, eng::kAllLayers,
                                 eng::QueryTriggers::Ignore);
}

}  // namespace

// Other things a ray meets, such as untagged walls, do not make the car swerve.
bool IsAvoidable(const eng::RaycastHit& hit) {
    return HitTagged(hit, traffic::ObstaclesTag) || HitTagged(hit, "Player") ||
           HitTagged(hit, traffic::AiTag);
}

void AiCarEngine::ResetBools() {
    isBraking = false;
    obstacleInFrontAndClose = false;
    reversing = false;
}

// A car stays under physics for 4 seconds after its mesh was last visible, then turns kinematic
// until it is seen again. A car without a mesh counts as unseen.
void AiCarEngine::VisibiltyCheck() {
    if (mesh && mesh->isVisible()) {
        t = 4;
        isVisible = true;
        if (rb) rb->SetKinematic(false);
        return;
    }
    t -= eng::Time::deltaTime();
    if (t <= 0) {
        isVisible = false;
        if (rb) rb->SetKinematic(true);
    }
}

void AiCarEngine::Start() {
    nodes = route ? route->Nodes(path) : std::vector<eng::Transform*>{};
    // Keeps the preset index inside the list: with 5 nodes, 9 becomes 4. An empty list is left
    // alone, and the methods that index it check for that first.
    if (!nodes.empty())
        currentNode = std::clamp(currentNode, 0, static_cast<int>(nodes.size()) - 1);
    // Gives the way back to the road a target even before the first check finds both tyres on it.
    bothTireposOnRoad = transform()->position();
}

void AiCarEngine::Update() {
    // Circumference times turns per minute gives metres per minute, then km/h: a 0.5 m radius at
    // 100 rpm is 3.14 * 100 * 60 / 1000, about 18.8.
    if (wheelFl) currentSpeed = wheelFl->radius * 2 * eng::math::kPi * wheelFl->rpm() * 60 / 1000;
}

void AiCarEngine::FixedUpdate() {
    ApplySteer();
    Drive();
    Braking();
    CheckWayPointDistance();
    LerpToSteerAngle();
    Sensors();
    WheelRotation();
    CheckIFRoadsOnTire();
}

void AiCarEngine::ApplySteer() {
    if (avoiding || reversing) return;
    if (!movingTowaradsRoad && nodes.empty()) return;
    const eng::Vec3 target = movingTowaradsRoad
                                 ? bothTireposOnRoad
                                 : nodes[static_cast<size_t>(currentNode)]->position();
    const eng::Vec3 local = transform()->InverseTransformPoint(target);
    const float length = glm::length(local);
    // A target on the car itself has no direction: keep the wheels where they are.
    if (length < 1e-3f) return;
    // The sideways share of the distance scales the angle: a target 3 to the right and 4 ahead is
    // 5 away, giving 0.6 of maxSteerAngle.
    targetSteerAngle = local.x / length * maxSteerAngle;
}

void AiCarEngine::SetMotor(float torque) {
    if (wheelFl) wheelFl->motorTorque = torque;
    if (wheelFr) wheelFr->motorTorque = torque;
}

void AiCarEngine::Drive() {
    // The reversing routine sets its own negative torque, which this would overwrite in each step.
    if (reversing) return;
    SetMotor(currentSpeed < maxSpeed && !isBraking ? maxTorque : 0);
}

void AiCarEngine::Braking() {
    const float torque = isBraking ? maxBreakingTorque : 0;
    if (wheelBl) wheelBl->brakeTorque = torque;
    if (wheelBr) wheelBr->brakeTorque = torque;
}

void AiCarEngine::CheckWayPointDistance() {
    if (movingTowaradsRoad || nodes.empty()) return;
    const eng::Vec3 d =
        nodes[static_cast<size_t>(currentNode)]->position() - transform()->position();
    // The remainder closes the loop: after node 4 of 5 comes (4 + 1) % 5 = 0.
    if (glm::length(d) < distanceFromWayPoint)
        currentNode = (currentNode + 1) % static_cast<int>(nodes.size());
}

void AiCarEngine::LerpToSteerAngle() {
    // The share of the remaining angle covered in this step; at 0.02 s and a turnSpeed of 5 it is
    // 0.1. The clamp prevents overshooting after a long step.
    const float k = std::clamp(eng::Time::deltaTime() * turnSpeed, 0.0f, 1.0f);
    for (eng::WheelCollider* w : {wheelFl, wheelFr})
        if (w) w->steerAngle = eng::math::Lerp(w->steerAngle, targetSteerAngle, k);
}

void AiCarEngine::Sensors() {
    if (reversing) return;
    const eng::Transform* tr = transform();
    const eng::Vec3 pos = tr->position(), fwd = tr->forward(), up = tr->up(), right = tr->right();
    // Sums the steering wish as a share of maxSteerAngle, negative for left. A hit on the right
    // sensor pushes left and the reverse: right straight ahead (-1) with left angled (+0.5) gives
    // -0.5.
    float m = 0;
    avoiding = false;
    eng::RaycastHit hit;
    const eng::Vec3 rightOrigin =
        pos + fwd * frontSensorPos.z + up * frontSensorPos.y + right * frontSideSensorPos;
    const eng::Quat turnRight = eng::math::AngleAxis(frontSensorAngle, up);
    const eng::Quat turnLeft = eng::math::AngleAxis(-frontSensorAngle, up);
    bool rightFired = false;
    // The angled ray is tried just when the straight one hits nothing at all; a hit on something
    // not avoidable also rules it out.
    if (Ray(rightOrigin, fwd, sensorLenght, hit)) {
        if (IsAvoidable(hit)) {
            avoiding = true;
            CheckIfObstacleIsClose();
            m = -1;
            rightFired = true;
        }
    } else if (Ray(rightOrigin, turnRight * fwd, sensorLenght, hit) && IsAvoidable(hit)) {
        avoiding = true;
        CheckIfObstacleIsClose();
        m = -0.5f;
        rightFired = true;
    }
    const eng::Vec3 leftOrigin = rightOrigin - right * frontSideSensorPos * 2.0f;
    bool leftFired = false;
    if (Ray(leftOrigin, fwd, sensorLenght, hit)) {
        if (IsAvoidable(hit)) {
            avoiding = true;
            m += 1;
            CheckIfObstacleIsClose();
            leftFired = true;
        }
    } else if (Ray(leftOrigin, turnLeft * fwd, sensorLenght, hit) && IsAvoidable(hit)) {
        avoiding = true;
        m += 0.5f;
        CheckIfObstacleIsClose();
        leftFired = true;
    }
    if (!leftFired && !rightFired) {
        const eng::Quat boxTurn(1, 0, 0, 0);  // the side boxes keep to the world axes
        for (float side : {1.0f, -1.0f}) {
            if (eng::Physics::BoxCast(pos, boxSize, right * side, hit, boxTurn, boxSensorLength,
                                      eng::kAllLayers, eng::QueryTriggers::Ignore)) {
                // The box starts at the car's own position, so it can meet the car's own body.
                if (hit.rigidbody() == rb) continue;
                if (IsAvoidable(hit)) {
                    avoiding = true;
                    isBraking = true;
                    m -= 0.125f * side;
                    CheckIfObstacleIsClose();
                }
            } else {
                isBraking = false;
            }
        }
    }
    // True with nothing to avoid, or when both sides cancel out, as in -1 + 1. The exact
    // comparison works because the steps of 1, 0.5 and 0.125 have no rounding error in a float.
    if (m == 0) {
        if (Ray(leftOrigin, fwd, sensorLenght, hit)) {
            if (HitTagged(hit, traffic::ObstaclesTag)) {
                avoiding = true;
                m = 1;
            } else if (HitTagged(hit, "Player")) {
                if (rb) rb->SetVelocity(eng::Vec3(0));
                dontReverse = true;
            }
        } else {
            dontReverse = false;
        }
    }
    // A sensor above may have started reversing in this very pass, and then the angle is no longer
    // set here.
    if (avoiding && !reversing) targetSteerAngle = m * maxSteerAngle;
}

void AiCarEngine::CheckIfObstacleIsClose() {
    // Reversing is considered only once the car has practically stopped. The flag keeps a second
    // sensor in the same pass from starting another routine.
    if (!rb || glm::length(rb->velocity()) > 0.1f || obstacleInFrontAndClose) return;
    eng::log::Info("CheckIfObstacleIsClose");
    obstacleInFrontAndClose = true;
    Reverse();
}

void AiCarEngine::Reverse() {
    if (dontReverse) return;
    reversing = true;
    StartRoutine(IECarReversing());
}

// Waits half a second, then backs up in a straight line for about 4.5 seconds. Clearing the flags
// at the end gives the motor, steering and sensors back to the physics step.
eng::Routine AiCarEngine::IECarReversing() {
    co_await eng::WaitForSeconds{0.5f};
    SetMotor(0);
    float elapsed = 0;
    while (elapsed <= 4.5f) {
        if (currentSpeed < maxSpeed && !isBraking) {
            SetMotor(-maxTorque);
            targetSteerAngle = 0;
        }
        elapsed += eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    if (rb) rb->SetVelocity(eng::Vec3(0));
    isBraking = false;
    obstacleInFrontAndClose = false;
    reversing = false;
}

// Turns the visible front wheels to the steering angle; rolling is not shown.
void AiCarEngine::WheelRotation() {
    if (wheelFlTransform && wheelFl)
        wheelFlTransform->SetLocalRotation(eng::math::Euler(0, wheelFl->steerAngle, 0));
    if (wheelFrTransform && wheelFr)
        wheelFrTransform->SetLocalRotation(eng::math::Euler(0, wheelFr->steerAngle, 0));
}

void AiCarEngine::CheckIFRoadsOnTire() {
    if (!fRTire || !fLTire) return;
    const eng::Vec3 down = -transform()->up();
    const bool r = eng::Physics::Raycast(fRTire->position(), down, downDistance, roads,
                                         eng::QueryTriggers::Ignore);
    const bool l = eng::Physics::Raycast(fLTire->position(), down, downDistance, roads,
                                         eng::QueryTriggers::Ignore);
    // Both tyres on the road save the position to return to, and both off make the car head there.
    // With just one on, neither branch runs and the present state holds, so clipping a kerb
    // changes nothing.
    if (r && l) {
        movingTowaradsRoad = false;
        bothTireposOnRoad = transform()->position();
    } else if (!r && !l) {
        movingTowaradsRoad = true;
        // Off the road the car brakes at 9 km/h or more and drives on below that, so it returns
        // slowly.
        isBraking = currentSpeed >= 9;
    }
}
