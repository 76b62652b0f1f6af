#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

struct GameplayContext;

/// A level's intro camera flight as a template: a "Level2 Cut Scene" with its city and village
/// variants, each a camera cart on a track that sweeps down round the bus's start (`spawn`,
/// facing `heading`) to behind it; the village track starts higher and wider.
eng::Template IntroFlight(int level, eng::Vec3 spawn, eng::Quat heading);

/// The level intros of a gameplay scene: the intro manager ("Cut Scenes Spawnner") with one
/// flight per level after the first, copied in by the start button of a career level, the skip
/// button ("Skip Button" on "Skip Canvas"), and level 0's self-driving intro ("Level0 Intro",
/// shown by the start screen on level 0). Needs the route, the start screen and the bus. Nothing
/// when the play was chosen without its intro (LevelChoice::intro).
void BuildIntros(GameplayContext& context);

/// Free ride's park cut-scene: a trigger on the street along the city park ("Park Trigger")
/// that, when the bus drives in, circles a camera round the parked bus for a few seconds (the
/// route control, unused in free ride, ends for good), then hands the bus back. Nothing in a
/// career play or on a map without a park.
void BuildParkCutScene(GameplayContext& context);
