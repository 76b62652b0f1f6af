/*
 * Loads the game's sound clips from the audio asset folder and offers two helpers over them. The
 * constructor loads every clip up front; the helpers act on whatever player object or sound hub
 * exists when they are called, and do nothing without one.
 */
#include "game/audio/SoundsData.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Find.h"
#include "game/audio/AudioManager.h"

namespace {
std::shared_ptr<eng::AudioClip> Clip(const char* file) {
    return eng::AudioClip::Load(eng::AssetPath(std::string("audio/") + file));
}
}  // namespace

SoundsData::SoundsData() {
    _ambulanceSoundData.AmbulanceSound = Clip("ambulance_siren.ogg");
    _policeSoundData.PoliceSound = Clip("police_siren.ogg");
    _weatherSoundData.WeatherSoud = Clip("rain_loop.ogg");
    _cutSceneSoundData = {Clip("bus_arriving.ogg"), Clip("door.ogg"),
                          Clip("passengers_chatting.ogg"), Clip("fasten_seat_belts.ogg")};
    _trafficSoundData.CarHornClip = Clip("car_horn.ogg");
    _trafficSoundData.BusHornClip = Clip("bus_horn.ogg");
    _hydrallicBrakeSound.HydralicBrakeSound = Clip("hydraulic_brake.ogg");
}

void SoundsData::TogglePlayerAudioSources(bool on) {
    eng::GameObject* player = eng::FindWithTag("Player");
    if (!player) return;
    // The `true` argument asks for sources on inactive children too.
    for (eng::AudioSource* s : player->GetComponentsInChildren<eng::AudioSource>(true))
        s->SetEnabled(on);
}

void TrafficSoundData::PlayHornSound(TraffiVehicleType type) const {
    if (type != TraffiVehicleType::Car) return;
    // The hub belongs to the scene and may be gone while this data lives on, so it is looked up at
    // each honk.
    AudioManager* hub = AudioManager::ins;
    if (hub && hub->vfxAudioSource && CarHornClip)
        hub->vfxAudioSource->PlayOneShot(CarHornClip, CarHornVolume);
}
