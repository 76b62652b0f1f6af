#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

/// A plain low-poly city bus, 11 m long, for demos and quick scenes (the player's bus is built
/// from the catalogue by BusBodyBuilder): an engine vehicle named "Bus" with children "Body",
/// "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR", "Headlights", "Shadow".
eng::Template BusModel(eng::Vec3 paint = eng::Vec3(0.95f, 0.72f, 0.12f));
