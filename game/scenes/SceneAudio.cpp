/*
 * Builds the sound hub with two child sources, one for effects and one for looping music, and
 * gives the hub both of them and the thunder clip.
 */
#include "game/scenes/SceneAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"

eng::GameObject* BuildSceneAudio(eng::Scene& scene) {
    eng::GameObject* go = scene.CreateObject("AudioManager");
    auto* hub = go->AddComponent<AudioManager>();
    eng::GameObject* effects = scene.CreateObject("Effects", go->transform());
    hub->vfxAudioSource = effects->AddComponent<eng::AudioSource>();
    eng::GameObject* music = scene.CreateObject("Music", go->transform());
    auto* source = music->AddComponent<eng::AudioSource>();
    source->clip = eng::AudioClip::Load(eng::AssetPath("audio/music_loop.ogg"));
    source->loop = true;
    source->volume = 0.35f;
    // The music starts with the scene; no call here plays it.
    source->playOnAwake = true;
    hub->MusicAudioSource = source;
    // Stored on the hub, not on a source, so it waits to be played.
    hub->thunderSound = eng::AudioClip::Load(eng::AssetPath("audio/thunder.ogg"));
    return go;
}
