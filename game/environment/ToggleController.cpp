/*
 * Drives touch steering and a day-to-rain change by hand. Start sets automatic gears, applies the
 * input mode and resets the sky to its bright, dry state. After that the two public methods work
 * independently: one changes the steering mode in the shared vehicle settings, the other runs a
 * coroutine that darkens the sky material frame by frame and then turns on the rain.
 */
#include "game/environment/ToggleController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "game/audio/AudioManager.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

using pkg::vehicle::TouchInputMode;

/// The package's modes in the order the type numbers count them.
TouchInputMode ModeOf(int type) {
    // Any number other than 1 or 2 falls back to the on-screen buttons.
    switch (type) {
        case 1:
            return TouchInputMode::Tilt;
        case 2:
            return TouchInputMode::SteeringWheel;
        default:
            return TouchInputMode::Buttons;
    }
}

}  // namespace

void ToggleController::Start() {
    auto& settings = pkg::vehicle::VehicleSettings::Get();
    settings.automaticGears = true;
    settings.automaticReverse = true;
    ApplyInputMode();
    if (!skyboxMaterial) skyboxMaterial = eng::Environment::Get().skybox;
    skyboxMaterial->SetColor("_Tint", startingColor);
    skyboxMaterial->SetFloat("_Exposure", startingExposure);
    SetRain(false);
}

void ToggleController::ToggleSteeringButtons() {
    // Tilt (1) is not part of the cycle: from 1 the first press goes to the wheel (2), and later
    // presses alternate 0 and 2.
    type = type == 2 ? 0 : 2;
    ApplyInputMode();
}

void ToggleController::WeatherTest() {
    // A second press ends the run in progress, so two coroutines don't both write the exposure.
    StopRoutine(transition_);
    transition_ = StartRoutine(IEWeatherTransition());
}

void ToggleController::ApplyInputMode() const {
    pkg::vehicle::VehicleSettings::Get().touchInputMode = ModeOf(type);
}

void ToggleController::SetRain(bool on) {
    if (eng::ParticleSystem* rain = rainParticles.Get()) {
        rain->gameObject()->SetActive(on);
        if (on)
            rain->Play();
        else
            rain->Stop(true);
    }
}

eng::Routine ToggleController::IEWeatherTransition() {
    if (!skyboxMaterial) skyboxMaterial = eng::Environment::Get().skybox;
    float exposure = skyboxMaterial->GetFloat("_Exposure", startingExposure);
    // Each step covers a fraction of the remaining gap, so the exposure only creeps towards its
    // target and the 0.005 margin is what ends the loop. From 1.5 to 0.5 at speed 0.5 that takes
    // roughly 10.6 seconds.
    while (exposure >= rainExposure + 0.005f) {
        eng::log::Info("In  1st loop");
        exposure += (rainExposure - exposure) *
                    std::clamp(eng::Time::deltaTime() * changeSpeed, 0.0f, 1.0f);
        skyboxMaterial->SetFloat("_Exposure", exposure);
        co_await eng::NextFrame{};
    }
    if (AudioManager* audio = AudioManager::ins)
        if (eng::AudioSource* fx = audio->vfxAudioSource.Get())
            fx->PlayOneShot(audio->thunderSound, 0.5f);
    skyboxMaterial->SetColor("_Tint", rainColor);
    SetRain(true);
}
