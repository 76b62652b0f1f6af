#include "packages/vehicle/VehicleBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace pkg::vehicle {

VehicleSetup CityBus() {
    VehicleSetup s;
    s.name = "Bus";
    s.mass = 12000;
    s.bodySize = {2.5f, 3.0f, 12.0f};
    s.bodyCenter = {0, 1.9f, 0};
    // Low and a little behind the middle, where the engine and the floor sit.
    s.centerOfMass = {0, 0.8f, -0.3f};
    s.frontAxleZ = 3.4f;
    s.rearAxleZ = -2.6f;
    s.halfTrack = 1.05f;
    s.wheelRadius = 0.5f;
    s.wheelTopY = 0.68f;
    s.suspensionDistance = 0.3f;
    // About 15 cm of static sag per wheel and roughly 40 % of critical damping.
    s.spring = 200000;
    s.damper = 20000;
    s.friction = 1.0f;
    s.rollInfluence = 0.35f;  // a degree or so of lean in a city turn, far from tipping
    // The controller models air and rolling resistance itself; body drag is left to the game.
    s.drag = 0;
    s.angularDrag = 0.8f;
    s.tag = "Player";
    s.bodyTrigger = true;
    s.gearbox.ratios = {3.4f, 2.0f, 1.35f, 1.0f};
    s.gearbox.finalDrive = 5.0f;
    s.gearbox.maxEngineTorque = 900;
    s.gearbox.reverseRatio = 3.4f;
    s.drivenWheels = DrivenWheels::Rear;
    s.maxSpeedKmh = 80;
    s.maxSteerAngle = 38;
    s.highSpeedSteerAngle = 6;
    s.brakeTorque = 8500;  // about 5.5 m/s² on four wheels: firm, not a skid
    s.handbrakeTorque = 25000;
    s.dragCoefficient = 3.2f;
    // Lifting off slows the bus clearly (from 40 km/h it stops in about 7 s), so a released
    // throttle does not roll it on through the next junction.
    s.engineBraking = 1.45f;
    // Steered into a wall, the nose slides along it rather than the front tyres pinning the bus.
    s.wallScrubGrip = 0.15f;
    return s;
}

VehicleSetup TrafficCar() {
    VehicleSetup s;
    s.name = "Car";
    s.mass = 1300;
    s.tag = "AI";
    s.gearbox.ratios = {3.5f, 2.1f, 1.4f, 1.0f};
    s.gearbox.finalDrive = 4.0f;
    s.gearbox.maxEngineTorque = 180;
    s.gearbox.idleRpm = 800;
    s.gearbox.maxRpm = 6000;
    s.gearbox.peakTorqueRpm = 3500;
    s.gearbox.shiftUpRpm = 5000;
    s.gearbox.shiftDownRpm = 2200;
    s.drivenWheels = DrivenWheels::Front;
    s.maxSpeedKmh = 70;
    s.brakeTorque = 1800;
    s.handbrakeTorque = 2500;
    s.dragCoefficient = 0.4f;
    return s;
}

namespace {

eng::GameObject* Child(eng::Scene& scene, eng::GameObject* parent, const char* name,
                       eng::Vec3 local) {
    eng::GameObject* go = scene.CreateObject(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    go->SetLayer(parent->layer());
    return go;
}

}  // namespace

eng::GameObject* BuildVehicle(eng::Scene& scene, const VehicleSetup& setup, eng::Vec3 position,
                              float yawDegrees, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject(setup.name, parent);
    root->SetLayer(setup.layer);
    root->SetTag(setup.tag);
    root->transform()->SetPositionAndRotation(position, eng::math::Euler(0, yawDegrees, 0));

    auto* rb = root->AddComponent<eng::Rigidbody>();
    rb->SetMass(setup.mass);
    rb->SetCenterOfMass(setup.centerOfMass);
    rb->SetDrag(setup.drag);
    rb->SetAngularDrag(setup.angularDrag);
    auto* box = root->AddComponent<eng::BoxCollider>();
    box->SetSize(setup.bodySize);
    box->SetCenter(setup.bodyCenter);
    if (setup.bodyTrigger) {
        auto* trigger = root->AddComponent<eng::BoxCollider>();
        trigger->SetSize(setup.bodySize + eng::Vec3(0.2f));
        trigger->SetCenter(setup.bodyCenter);
        trigger->SetTrigger(true);
    }

    const struct {
        const char* name;
        float x, z;
    } wheels[] = {{"Wheel_FL", -setup.halfTrack, setup.frontAxleZ},
                  {"Wheel_FR", setup.halfTrack, setup.frontAxleZ},
                  {"Wheel_BL", -setup.halfTrack, setup.rearAxleZ},
                  {"Wheel_BR", setup.halfTrack, setup.rearAxleZ}};
    for (const auto& w : wheels) {
        auto* wc = Child(scene, root, w.name, {w.x, setup.wheelTopY, w.z})
                       ->AddComponent<eng::WheelCollider>();
        wc->radius = setup.wheelRadius;
        wc->suspensionDistance = setup.suspensionDistance;
        wc->spring = setup.spring;
        wc->damper = setup.damper;
        wc->friction = setup.friction;
        wc->rollInfluence = setup.rollInfluence;
    }

    auto* controller = root->AddComponent<VehicleController>();
    controller->gearbox = setup.gearbox;
    controller->drivenWheels = setup.drivenWheels;
    controller->maxSpeedKmh = setup.maxSpeedKmh;
    controller->maxSteerAngle = setup.maxSteerAngle;
    controller->highSpeedSteerAngle = setup.highSpeedSteerAngle;
    controller->brakeTorque = setup.brakeTorque;
    controller->handbrakeTorque = setup.handbrakeTorque;
    controller->dragCoefficient = setup.dragCoefficient;
    controller->engineBraking = setup.engineBraking;
    controller->wallScrubGrip = setup.wallScrubGrip;

    const float front = setup.bodyCenter.z + setup.bodySize.z * 0.5f;
    const float back = setup.bodyCenter.z - setup.bodySize.z * 0.5f;
    const float lampY = setup.bodyCenter.y - setup.bodySize.y * 0.3f;
    controller->steeringWheel =
        Child(scene, root, "Steering_Wheel", {-setup.halfTrack * 0.6f, lampY + 0.6f, front - 0.8f})
            ->transform();
    auto lamp = [&](const char* name, eng::Vec3 at) {
        eng::GameObject* go = Child(scene, root, name, at);
        go->SetActive(false);
        return eng::Ref<eng::GameObject>(go);
    };
    controller->headLights = {lamp("HeadLights", {0, lampY, front})};
    controller->brakeLights = {lamp("BrakeLights", {0, lampY, back})};
    controller->reverseLights = {lamp("ReverseLights", {0, lampY - 0.2f, back})};
    controller->leftIndicators = {lamp("Indicator_L", {-setup.bodySize.x * 0.5f, lampY, front})};
    controller->rightIndicators = {lamp("Indicator_R", {setup.bodySize.x * 0.5f, lampY, front})};
    return root;
}

}  // namespace pkg::vehicle
