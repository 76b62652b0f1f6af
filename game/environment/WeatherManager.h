#pragma once
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameMode.h"

namespace eng {
class AudioSource;
class Material;
class ParticleSystem;
}  // namespace eng
class LevelDataContainer;
class SoundsData;
class WetLook;

/// The sky, day or night, and the rain of the chosen level. All sky changes go through the
/// scene's sky material's "_Tint" and "_Exposure". A rainy day starts bright and darkens for
/// about ten seconds, then thunder sounds once, the sky turns grey and the rain and its loop
/// start; a rainy night rains from the start, without thunder or loop.
class WeatherManager : public eng::Behaviour {
public:
    LevelDataContainer* levelsDataContainer = nullptr;
    eng::Ref<eng::ParticleSystem> rainParticles;
    /// The sky material the weather was last applied to (the scene's current one).
    std::shared_ptr<eng::Material> skyboxMaterial;
    float startingExposure = 1.5f;
    eng::Vec4 startingDayColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    float rainDayExposure = 0.5f;
    eng::Vec4 rainDayColor{65 / 255.0f, 65 / 255.0f, 65 / 255.0f, 1};
    float changeSpeed = 0.5f;
    float startingNightExposure = 0.4f;
    eng::Vec4 startingNightColor{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1};
    /// The clips of the weather loop; the scene's data asset when unset.
    SoundsData* soundsData = nullptr;
    /// Roads and pavements darken and shine while it rains (may be unset).
    eng::Ref<WetLook> wetLook;
    /// A rainy night leaves the tint as the sky last had it, which shows whatever level ran
    /// before; with this set it takes the night tint too, so the night looks the same each time.
    bool tintRainyNight = true;
    /// Day or night of the scene this manager is in. The menu loads the scene of the level's
    /// own environment, so the two agree; a scene opened for another environment (a test, a
    /// developer's --scene) shows its own day or night, with the level's rain.
    std::optional<EnvironmentType> sceneEnvironment;
    /// Applies the chosen level's weather when the scene starts.
    bool applyOnStart = true;

    void WeatherSettings();
    void NormalDaySettings();
    void NormalNightSettings();
    void NightRain();
    void PlayRainSound();

    /// Whether the rain is on (its particles play).
    bool IsRaining() const;
    /// Whether the day-to-rain transition is still darkening the sky.
    bool IsTransitionRunning() const { return IsRoutineRunning(transition_); }

    void Awake() override;
    void Start() override;

private:
    void SetRain(bool on);
    eng::Routine IEWeatherTransition();
    eng::RoutineHandle transition_;
};
