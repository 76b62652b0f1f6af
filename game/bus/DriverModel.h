#pragma once
#include "engine/core/Scene.h"
#include "game/core/BusSelection.h"

/// A driver's model as an object template: a jointed figure (engine/anim) in the driver's
/// colours and height, with its Animator ("Idle_Generic", "Walk", "Sit"; trigger "sit" sits it
/// down with its seat at the root) and a rig (ControlRig::Rig_References over seven
/// constraints). The root is named "Driver".
eng::Template BuildDriverModel(const DriverModelDesc& model);

/// Gives every driver without a model template the one built from its description.
void FillDriverTemplates(DriverSelection& drivers);
