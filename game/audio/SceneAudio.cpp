/*
 * Assembles the scene's sound objects and wires them to the hub that other sound code reaches. The
 * effects and music sources hang under the hub object, while the engine loop hangs under the bus
 * so that it travels with it. The object tagged "Player" must already be in the scene when this
 * runs; otherwise the engine loop is left out.
 */
#include "game/audio/SceneAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"

eng::GameObject* BuildSceneAudio(eng::Scene& scene) {
    eng::GameObject* go = scene.CreateObject("AudioManager");
    auto* hub = go->AddComponent<AudioManager>();
    eng::GameObject* effects = scene.CreateObject("Effects", go->transform());
    // This source gets no clip of its own; sounds such as the car horn are played on it with
    // PlayOneShot.
    hub->vfxAudioSource = effects->AddComponent<eng::AudioSource>();
    eng::GameObject* music = scene.CreateObject("Music", go->transform());
    auto* source = music->AddComponent<eng::AudioSource>();
    source->clip = eng::AudioClip::Load(eng::AssetPath("audio/music_loop.ogg"));
    source->loop = true;
    source->volume = 0.35f;
    source->playOnAwake = true;
    hub->MusicAudioSource = source;
    hub->thunderSound = eng::AudioClip::Load(eng::AssetPath("audio/thunder.ogg"));
    // The bus's engine loop, pitched by its speed.
    if (eng::GameObject* bus = scene.FindWithTag("Player")) {
        eng::GameObject* engineSound = scene.CreateObject("Engine Sound", bus->transform());
        auto* loop = engineSound->AddComponent<eng::AudioSource>();
        loop->clip = eng::AudioClip::Load(eng::AssetPath("audio/bus_engine_loop.ogg"));
        loop->loop = true;
        loop->volume = 0.5f;
        loop->playOnAwake = true;
        auto* pitch = engineSound->AddComponent<MyCarSound>();
        pitch->audioSource = loop;
        pitch->rb = bus->GetComponent<eng::Rigidbody>();
    }
    return go;
}
