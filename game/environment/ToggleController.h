#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Material;
class ParticleSystem;
}  // namespace eng

/// A test controller for trying the controls and the weather by hand: one button flips the touch
/// steering between on-screen buttons and the steering wheel, another runs the day-to-rain
/// transition (without the rain loop).
class ToggleController : public eng::Behaviour {
public:
    /// Touch input mode: 0 on-screen buttons, 2 steering wheel.
    int type = 0;
    eng::Ref<eng::ParticleSystem> rainParticles;
    /// The sky material; the scene's current one when unset.
    std::shared_ptr<eng::Material> skyboxMaterial;
    float startingExposure = 1.5f;
    eng::Vec4 startingColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    float rainExposure = 0.5f;
    eng::Vec4 rainColor{65 / 255.0f, 65 / 255.0f, 65 / 255.0f, 1};
    float changeSpeed = 0.5f;

    void ToggleSteeringButtons();
    void WeatherTest();

    void Start() override;

private:
    void ApplyInputMode() const;
    void SetRain(bool on);
    eng::Routine IEWeatherTransition();
    eng::RoutineHandle transition_;
};
