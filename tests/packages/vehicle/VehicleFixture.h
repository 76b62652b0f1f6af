#pragma once
// A bus (or car) on a long flat ground or on the test map's loop, for the vehicle tests.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/testmap/TestMap.h"
#include "tests/support/Harness.h"

namespace test {

struct Drive {
    std::unique_ptr<Harness> h = std::make_unique<Harness>(0.02);
    pkg::vehicle::VehicleController* car = nullptr;
    pkg::vehicle::testmap::TestMap map;

    eng::Rigidbody* body() const { return car->body(); }
    float speedKmh() const { return car->speedKmh(); }
    eng::Vec3 position() const { return car->transform()->position(); }
    /// Pedals for the following steps (the controller takes them as an outside driver's).
    void Pedals(float throttle, float brake, float steer = 0, float handbrake = 0) {
        car->externalControl = true;
        car->SetInputs({throttle, brake, steer, handbrake});
    }
    /// Degrees the body leans sideways.
    float RollDegrees() const {
        const eng::Vec3 right = car->transform()->right();
        return std::asin(std::clamp(right.y, -1.0f, 1.0f)) * eng::math::kRad2Deg;
    }
    int WheelsOnGround() const {
        int n = 0;
        for (auto* w : car->wheels()) n += w->isGrounded() ? 1 : 0;
        return n;
    }
};

/// A vehicle from `setup` at rest on a 3 km flat ground, facing +Z, settled on its springs.
inline Drive OnFlatGround(const pkg::vehicle::VehicleSetup& setup) {
    pkg::vehicle::VehicleSettings::Reset();
    Drive d;
    d.h->Build([&](eng::Scene& s) {
        d.map.ground = pkg::vehicle::testmap::BuildGround(s, 3000, 30);
        d.car = pkg::vehicle::BuildVehicle(s, setup, {0, 0.05f, -1200}, 0)
                    ->GetComponent<pkg::vehicle::VehicleController>();
    });
    d.h->StepSeconds(1);
    return d;
}

/// The test map with a vehicle from `setup` at the loop's start.
inline Drive OnLoop(const pkg::vehicle::VehicleSetup& setup) {
    pkg::vehicle::VehicleSettings::Reset();
    Drive d;
    d.h->Build([&](eng::Scene& s) {
        d.map = pkg::vehicle::testmap::Build(s);
        d.car = pkg::vehicle::BuildVehicle(s, setup, d.map.startPosition, d.map.startYaw)
                    ->GetComponent<pkg::vehicle::VehicleController>();
    });
    d.h->StepSeconds(0.5);
    return d;
}

}  // namespace test
