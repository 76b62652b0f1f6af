/*
 * Turns a bus record into numbers for the vehicle package. AxlesOf derives wheel positions from
 * the body's size, and PlayerBusSpec feeds them with the record's box into a copy of the city bus
 * setup. ApplyBusTuning then adjusts a controller and rigidbody that already exist.
 */
#include "game/bus/BusFitting.h"

#include "engine/physics/Rigidbody.h"

namespace {

// The package's city bus is tuned for this record; other buses scale from it.
const BusTuning kReference{};

bool Mini(const BusBodyDesc& b) {
    return b.length < 9.5f;
}

}  // namespace

// Averages first and last entries: rears at -2.0 and -3.4 give -2.7. Without rear axles a fixed
// fallback is used.
float BusAxles::rearColliders() const {
    if (rear.empty()) return -2.6f;
    return (rear.front() + rear.back()) * 0.5f;
}

// The wheel radius keeps the struct's default. A four-wheel body 12 long gets its front axle at 6
// - 2.4 = 3.6 and its rear at -6 + 3 = -3.
BusAxles AxlesOf(const BusBodyDesc& body) {
    BusAxles a;
    const float half = body.length * 0.5f;
    a.halfTrack = body.width * 0.5f - 0.2f;
    a.front = half - (Mini(body) ? 1.9f : 2.4f);
    if (body.wheels > 4) {
        const float middle = -half + 3.3f;
        a.rear = {middle + 0.7f, middle - 0.7f};
    } else {
        a.rear = {-half + (Mini(body) ? 2.2f : 3.0f)};
    }
    return a;
}

pkg::vehicle::VehicleSetup PlayerBusSpec(const BusData& bus) {
    pkg::vehicle::VehicleSetup setup = pkg::vehicle::CityBus();
    const BusAxles axles = AxlesOf(bus.body);
    setup.bodySize = bus.boxSize;
    setup.bodyCenter = bus.boxCenter;
    setup.frontAxleZ = axles.front;
    setup.rearAxleZ = axles.rearColliders();
    setup.halfTrack = axles.halfTrack;
    setup.wheelRadius = axles.wheelRadius;
    // A tall bus keeps its weight low too, or it rolls over in the city's tight corners.
    setup.centerOfMass = {0, 0.8f, (axles.front + setup.rearAxleZ) * 0.5f - 0.3f};
    return setup;
}

void ApplyBusTuning(const BusTuning& t, pkg::vehicle::VehicleController& controller,
                    eng::Rigidbody& body) {
    // Scaling starts from this untouched setup, not the controller's current values, so repeated
    // calls don't compound.
    static const pkg::vehicle::VehicleSetup city = pkg::vehicle::CityBus();
    body.SetMass(t.mass);
    controller.gearbox.maxEngineTorque =
        city.gearbox.maxEngineTorque * t.maxMotorTorque / kReference.maxMotorTorque;
    controller.brakeTorque = city.brakeTorque * t.maxBrakeTorque / kReference.maxBrakeTorque;
    controller.handbrakeTorque =
        city.handbrakeTorque * t.maxBrakeTorque / kReference.maxBrakeTorque;
    controller.maxSpeedKmh = t.topSpeedKmh;
    controller.maxSteerAngle = t.maxSteerAngle;
}
