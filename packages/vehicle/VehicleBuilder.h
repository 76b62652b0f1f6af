#pragma once
#include <string>

#include "engine/core/Math.h"
#include "packages/vehicle/Gearbox.h"
#include "packages/vehicle/VehicleController.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace pkg::vehicle {

/// Everything needed to build a drivable vehicle object: body, wheels and drive-train tuning.
/// Lengths in metres in the vehicle's own space (origin on the ground between the axles' middle).
struct VehicleSetup {
    std::string name = "Vehicle";
    float mass = 1200;
    eng::Vec3 bodySize{1.8f, 1.4f, 4.2f};
    eng::Vec3 bodyCenter{0, 1.0f, 0};
    eng::Vec3 centerOfMass{0, 0.5f, 0};
    float frontAxleZ = 1.3f, rearAxleZ = -1.3f, halfTrack = 0.8f;
    float wheelTopY = 0.55f;  // where the suspension is mounted
    float wheelRadius = 0.33f;
    float suspensionDistance = 0.25f;
    float spring = 40000, damper = 3500;
    float friction = 1.1f, rollInfluence = 0.1f;
    float drag = 0, angularDrag = 0.5f;
    int layer = 0;
    std::string tag = "Untagged";
    /// The trigger around the body that other parts of the game listen on.
    bool bodyTrigger = false;
    // Drive train.
    Gearbox gearbox;
    DrivenWheels drivenWheels = DrivenWheels::Rear;
    float maxSpeedKmh = 80, maxSteerAngle = 35, highSpeedSteerAngle = 8;
    float brakeTorque = 3000, handbrakeTorque = 4000;
    float dragCoefficient = 0.4f;
    float engineBraking = 0;  // m/s² of slowing with the throttle released
    float wallScrubGrip = 1;  // steered tyres' grip while the body rubs a wall (1 = unchanged)
};

/// Older name of VehicleSetup, still used by game code.
using VehicleSpec = VehicleSetup;

/// A 12-tonne city bus: about 80 km/h flat out, 0-50 km/h in about 11 s, stops from 50 km/h in
/// well under 25 m, stays upright in city turns.
VehicleSetup CityBus();
/// A 1.3-tonne town car for traffic.
VehicleSetup TrafficCar();

/// Builds the vehicle at `position` facing `yawDegrees`: a root with the rigid body, the solid
/// box (and the body trigger when asked), a vehicle controller, wheel colliders named
/// "Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR", a "Steering_Wheel" and light objects
/// ("HeadLights", "BrakeLights", "ReverseLights", "Indicator_L", "Indicator_R").
eng::GameObject* BuildVehicle(eng::Scene& scene, const VehicleSetup& setup, eng::Vec3 position,
                              float yawDegrees, eng::Transform* parent = nullptr);

}  // namespace pkg::vehicle
