#pragma once
#include "engine/core/Scene.h"
#include "game/core/BusSelection.h"

/// The body of a bus record as an object template: a low-poly body in the record's colours and
/// size with windows, a front door (and a middle door when the record has one) whose leaves the
/// body's Animator swings ("Open_Front_Door", "Close_Rear_Door", "Open_Both_Door", ...), four
/// or six visual wheels, passenger seats (one anchor "SeatingPositions/Seat_<i>" per seat of the
/// record), the driver's place with a "Steering_Wheel" child and first-person hands on it, the
/// lamps and the paths passengers walk in by. Its root, named kBusBodyName, carries
/// BusSpecificStuff. The body's glass is one material of its own (BusSpecificStuff::GlassMaterial).
eng::Template BuildBusBody(const BusData& bus);

/// Gives every record without a body template the one built from its description. Safe to
/// call again: bodies already there (a downloaded one, say) are kept.
void FillBusTemplates(BusSelection& catalogue);
