#pragma once

struct GameplayContext;

/// Puts the career route into a gameplay scene: the route controller (disabled until the start
/// button), every level's stops and passengers under the context's "Levels", the stop
/// cut-scene, and its wiring to the bus, the route line, the door button and the timer.
/// Fills `context.route`.
void BuildRoute(GameplayContext& context);
