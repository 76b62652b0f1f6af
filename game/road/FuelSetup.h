#pragma once

struct GameplayContext;

/// Builds the fuel logic of a gameplay scene: the city's fuel stations, the gauge in the HUD
/// (above the dashboard, bottom-left), the refuel and empty-tank panels with their pay and
/// advert buttons and the low-balance message, and the `FuelManager` wired to the bus, the
/// cash ledger and the start screen (level 11 starts with 30). Call after the HUD, the bus and
/// the start screen are built.
void BuildFuel(GameplayContext& context);
