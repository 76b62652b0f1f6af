#pragma once

struct GameplayContext;

/// The start screen of a gameplay scene, both halves: the panel the player sees ("Start Screen"
/// with the level number and the "Start Button", hidden until a career level sets up) and the
/// `TicketScreen` behaviour that sets the level up, wired to the context's bus, route
/// controller, chase camera, road look and route minimap camera. Build it after the route.
void BuildStartScreen(GameplayContext& context);
