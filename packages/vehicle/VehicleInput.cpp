#include "packages/vehicle/VehicleInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "packages/vehicle/VehicleSettings.h"

namespace pkg::vehicle {

namespace {

using eng::Input;
using eng::KeyCode;

float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}
/// The request with the larger magnitude wins, so a released key does not cancel the stick.
float Strongest(float a, float b) {
    return std::fabs(a) >= std::fabs(b) ? a : b;
}
float Key(KeyCode a, KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f;
}

// A little dead zone so a resting stick or a phone lying almost flat does not steer.
float DeadZone(float v, float zone) {
    if (std::fabs(v) < zone) return 0;
    return (v - std::copysign(zone, v)) / (1 - zone);
}

}  // namespace

TouchControls& TouchControls::Get() {
    static TouchControls controls;
    return controls;
}

DriverInputs ReadDriverInputs(const TouchControls& touch, const VehicleSettings& settings) {
    DriverInputs in;
    in.throttle = Key(KeyCode::W, KeyCode::UpArrow);
    in.brake = Key(KeyCode::S, KeyCode::DownArrow);
    in.steer = Key(KeyCode::D, KeyCode::RightArrow) - Key(KeyCode::A, KeyCode::LeftArrow);
    in.handbrake = Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f;

    if (const eng::InputSystem* system = Input::System(); system && system->gamepad().connected) {
        const eng::GamepadState& pad = system->gamepad();
        in.throttle = std::max(in.throttle, Clamp(pad.rightTrigger, 0, 1));
        in.brake = std::max(in.brake, Clamp(pad.leftTrigger, 0, 1));
        in.steer = Strongest(in.steer, DeadZone(Clamp(pad.leftX, -1, 1), 0.1f));
        if (pad.buttons[0]) in.handbrake = 1;
    }

    in.throttle = std::max(in.throttle, Clamp(touch.gas, 0, 1));
    in.brake = std::max(in.brake, Clamp(touch.brake, 0, 1));
    in.handbrake = std::max(in.handbrake, Clamp(touch.handbrake, 0, 1));
    float touchSteer = 0;
    switch (settings.touchInputMode) {
        case TouchInputMode::Buttons:
            touchSteer = (touch.steerRight ? 1.0f : 0.0f) - (touch.steerLeft ? 1.0f : 0.0f);
            break;
        case TouchInputMode::SteeringWheel:
            touchSteer = Clamp(touch.wheel, -1, 1);
            break;
        case TouchInputMode::Tilt:
            // Sideways gravity on the device, in g: tipping the right edge down steers right.
            touchSteer =
                Clamp(DeadZone(Input::acceleration().x, 0.03f) * settings.tiltSensitivity, -1, 1);
            break;
    }
    in.steer = Clamp(Strongest(in.steer, touchSteer), -1, 1);
    return in;
}

}  // namespace pkg::vehicle
