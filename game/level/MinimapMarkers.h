#pragma once

struct GameplayContext;

/// Navigation markers for the minimap: each stop of every route (shown while the stop is the
/// route's active one, as it is active only then), and every terminal and fuel station of the
/// map (always). Needs the route (BuildRoute).
void BuildMinimapMarkers(GameplayContext& context);
