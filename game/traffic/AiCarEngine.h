#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class MeshRenderer;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace eng
class Route;

/// The game's own self-driving car: follows a `Route` round and round on its four wheel
/// colliders (motor on the front wheels, brakes on the rear ones), steers away from obstacles,
/// other traffic and the bus that its sensor rays find, brakes when something is beside it, stops
/// dead with the bus straight ahead, backs away when it has come to rest against something, and
/// heads back to the last place both front tyres were on the road when both have left it.
class AiCarEngine : public eng::Behaviour {
public:
    Route* route = nullptr;
    eng::Transform* path = nullptr;
    std::vector<eng::Transform*> nodes;
    int currentNode = 0;
    float distanceFromWayPoint = 1;
    eng::WheelCollider *wheelFl = nullptr, *wheelFr = nullptr, *wheelBl = nullptr,
                       *wheelBr = nullptr;
    eng::Transform *wheelFlTransform = nullptr, *wheelFrTransform = nullptr;
    float maxSteerAngle = 40;
    float maxTorque = 40;
    float currentSpeed = 0;  // km/h
    float maxSpeed = 100;    // km/h
    float targetSteerAngle = 0;
    float turnSpeed = 50;
    float maxBreakingTorque = 150;
    bool isBraking = false;
    eng::Rigidbody* rb = nullptr;
    eng::Vec3 frontSensorPos{0, 0, 0.5f};
    float sensorLenght = 5;
    float frontSideSensorPos = 0.2f;
    float frontSensorAngle = 30;
    bool avoiding = false;
    eng::Vec3 boxSize{1, 1, 1};
    float boxSensorLength = 0;
    bool obstacleInFrontAndClose = false;
    bool reversing = false;
    bool dontReverse = false;
    eng::MeshRenderer* mesh = nullptr;
    bool isVisible = false;
    float t = 4;
    eng::Transform *fRTire = nullptr, *fLTire = nullptr;
    float downDistance = 1;
    eng::LayerMask roads = eng::kAllLayers;
    eng::Vec3 bothTireposOnRoad{0};
    bool movingTowaradsRoad = false;

    void ResetBools();
    void VisibiltyCheck();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ApplySteer();
    void Drive();
    void Braking();
    void CheckWayPointDistance();
    void LerpToSteerAngle();
    void Sensors();
    void WheelRotation();
    void CheckIFRoadsOnTire();
    void CheckIfObstacleIsClose();
    void Reverse();
    eng::Routine IECarReversing();
    void SetMotor(float torque);
};

/// Whether a sensor's hit is something a traffic car steers around: tagged "Obstacles", "Player"
/// or "AI".
bool IsAvoidable(const eng::RaycastHit& hit);
