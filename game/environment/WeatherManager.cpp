/*
 * Turns the chosen level's record and the scene's environment into sky tint, sky exposure and
 * rain. Awake finds the catalogue, Start clears the rain, and WeatherSettings fetches the scene's
 * sky material and picks the day or night path. A rainy day takes two stages: the normal day
 * settings give the bright start, then a coroutine darkens the sky from there and switches on the
 * rain and its sound. Particles and wet streets change together in SetRain.
 */
#include "game/environment/WeatherManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundsData.h"
#include "game/core/LevelDataContainer.h"
#include "game/environment/WetLook.h"

void WeatherManager::Awake() {
    if (!levelsDataContainer) levelsDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void WeatherManager::Start() {
    // With applyOnStart off, this is the only weather step taken, so the scene begins dry.
    SetRain(false);
    if (applyOnStart) WeatherSettings();
}

void WeatherManager::WeatherSettings() {
    const Levels& level = levelsDataContainer->SelectedRecord();
    skyboxMaterial = eng::Environment::Get().skybox;
    const EnvironmentType environment = sceneEnvironment.value_or(level.environmentType);
    // Depends on the order of EnvironmentType: the day types must keep values 0 and 1, and the
    // night types must come after them.
    const bool night = static_cast<int>(environment) > 1;
    if (!night) {
        // Runs for a rainy day too, because the transition reads its starting exposure from the
        // material.
        NormalDaySettings();
        if (level.rainyWeather) {
            StopRoutine(transition_);
            transition_ = StartRoutine(IEWeatherTransition());
        }
    } else if (level.rainyWeather) {
        NightRain();
    } else {
        NormalNightSettings();
    }
}

void WeatherManager::NormalDaySettings() {
    // Without a sky material the whole method is skipped, the rain switch included, so
    // WeatherSettings fetches the material before calling here.
    if (!skyboxMaterial) return;
    skyboxMaterial->SetColor("_Tint", startingDayColor);
    skyboxMaterial->SetFloat("_Exposure", startingExposure);
    SetRain(false);
}

void WeatherManager::NormalNightSettings() {
    if (!skyboxMaterial) return;
    skyboxMaterial->SetFloat("_Exposure", startingNightExposure);
    SetRain(false);
    skyboxMaterial->SetColor("_Tint", startingNightColor);
}

void WeatherManager::NightRain() {
    if (!skyboxMaterial) return;
    skyboxMaterial->SetFloat("_Exposure", startingNightExposure);
    SetRain(true);
    if (tintRainyNight) skyboxMaterial->SetColor("_Tint", startingNightColor);
}

void WeatherManager::PlayRainSound() {
    auto* source = gameObject()->GetComponent<eng::AudioSource>();
    if (!source) return;
    if (!soundsData) soundsData = &eng::DataAssets::Get<SoundsData>();
    // The scene builder leaves this source disabled, so it has to be enabled before Play.
    source->SetEnabled(true);
    source->clip = soundsData->_weatherSoundData.WeatherSoud;
    source->volume = soundsData->_weatherSoundData.WeatherVolume;
    source->loop = true;
    source->Play();
}

bool WeatherManager::IsRaining() const {
    const eng::ParticleSystem* rain = rainParticles.Get();
    return rain && rain->gameObject()->activeInHierarchy() && rain->isPlaying();
}

void WeatherManager::SetRain(bool on) {
    if (eng::ParticleSystem* rain = rainParticles.Get()) {
        rain->gameObject()->SetActive(on);
        if (on)
            rain->Play();
        else
            rain->Stop(true);
    }
    // Outside the particle check, so the streets still turn wet or dry when no rain particles are
    // set.
    if (WetLook* wet = wetLook.Get()) wet->SetWet(on);
}

eng::Routine WeatherManager::IEWeatherTransition() {
    float exposure =
        skyboxMaterial ? skyboxMaterial->GetFloat("_Exposure", startingExposure) : startingExposure;
    while (exposure >= rainDayExposure + 0.005f) {
        // A 0.02 s frame at speed 0.5 closes 1% of the gap, taking 1.5 to 1.49. The clamp stops a
        // frame longer than 2 s from overshooting the rain exposure.
        exposure += (rainDayExposure - exposure) *
                    std::clamp(eng::Time::deltaTime() * changeSpeed, 0.0f, 1.0f);
        if (skyboxMaterial) skyboxMaterial->SetFloat("_Exposure", exposure);
        co_await eng::NextFrame{};
    }
    if (AudioManager* audio = AudioManager::ins)
        if (eng::AudioSource* fx = audio->vfxAudioSource.Get())
            fx->PlayOneShot(audio->thunderSound, 0.5f);
    if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", rainDayColor);
    SetRain(true);
    PlayRainSound();
    eng::log::Info("weather: the rain has started");
}
