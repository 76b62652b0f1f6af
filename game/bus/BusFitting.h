#pragma once
#include <vector>

#include "game/core/BusSelection.h"
#include "packages/vehicle/VehicleBuilder.h"

namespace eng {
class Rigidbody;
}

/// Where a body's wheels sit (metres, in the body's space: origin on the ground, +Z forward).
/// The visual wheels and the root's wheel colliders both come from here so they line up.
struct BusAxles {
    float wheelRadius = 0.5f;
    float halfTrack = 1.05f;
    float front = 3.4f;
    /// One entry per rear axle (two on a six-wheel bus), front to back.
    std::vector<float> rear;
    /// Where the root's rear wheel colliders go: the middle of the rear axles.
    float rearColliders() const;
};
BusAxles AxlesOf(const BusBodyDesc& body);

/// The drivable root for a bus record: the city bus with this body's box and axles.
pkg::vehicle::VehicleSetup PlayerBusSpec(const BusData& bus);

/// How the record drives: mass on the body, torque, brakes, top speed and steering on the
/// controller, scaled from the city bus the package is tuned for.
void ApplyBusTuning(const BusTuning& tuning, pkg::vehicle::VehicleController& controller,
                    eng::Rigidbody& body);
