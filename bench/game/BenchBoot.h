#pragma once
// The boot every gameplay benchmark starts from: the log quiet, physics running and the game
// booted with silent audio. A renderer, where a benchmark wants one, is added before the level.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"

inline void BootForBench(eng::Engine& engine) {
    eng::log::SetQuiet(true);
    engine.AddSystem<eng::PhysicsWorld>();
    BootGame(engine, nullptr, eng::AudioOutput::Null);
}

/// Starts free ride and lets it run `frames` frames of 1/60 s first.
inline void StartFreeRideFor(eng::Engine& engine, int frames) {
    StartLevel(engine, LevelChoice::FreeRide());
    engine.RunFrames(frames);
}
