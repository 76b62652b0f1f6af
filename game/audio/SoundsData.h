#pragma once
#include <memory>

#include "engine/core/Routine.h"

namespace eng {
class AudioClip;
}

/// The kind of a traffic vehicle, as far as the sound goes.
enum class TraffiVehicleType { Bus = 0, Car = 1 };

struct AmbulanceSoundData {
    std::shared_ptr<eng::AudioClip> AmbulanceSound;
    float AmbulanceSoundDelay = 10;
    float volume = 0.8f;
    eng::RoutineHandle routine;  ///< the running siren sequence, kept with the asset
};

struct PoliceSoundData {
    std::shared_ptr<eng::AudioClip> PoliceSound;
    float PoliceSoundDelay = 10;
    float volume = 0.8f;
    eng::RoutineHandle routine;
};

struct WeatherSoundData {
    std::shared_ptr<eng::AudioClip> WeatherSoud;
    float WeatherVolume = 0.6f;
};

struct CutSceneSoundData {
    std::shared_ptr<eng::AudioClip> BusArrivingSound, DoorOpeningSound, PassengerChattingSound,
        FastenYourSeatBeltsSound;
};

struct TrafficSoundData {
    std::shared_ptr<eng::AudioClip> CarHornClip;
    /// The player's bus's own horn (its HUD button plays it through the hub's `BTNHorn`).
    std::shared_ptr<eng::AudioClip> BusHornClip;
    float CarHornVolume = 0.75f;
    float BusHornVolume = 0.75f;
    /// A car honks once on the effects source; a bus does not.
    void PlayHornSound(TraffiVehicleType type) const;
};

struct HydrallicBrakeSound {
    std::shared_ptr<eng::AudioClip> HydralicBrakeSound;
    float HydralicBrakeVolume = 0.7f;
};

struct CustomBusSounds {};

/// The game's clips and volumes grouped by theme (a data asset: one per process, clips read
/// from assets/audio when it is first used; a missing file leaves that clip empty, logged).
class SoundsData {
public:
    SoundsData();
    AmbulanceSoundData _ambulanceSoundData;
    PoliceSoundData _policeSoundData;
    WeatherSoundData _weatherSoundData;
    CutSceneSoundData _cutSceneSoundData;
    TrafficSoundData _trafficSoundData;
    HydrallicBrakeSound _hydrallicBrakeSound;
    CustomBusSounds _customBusSounds;

    /// Enables or disables every audio source on the object tagged "Player" and its children.
    void TogglePlayerAudioSources(bool on);
};
