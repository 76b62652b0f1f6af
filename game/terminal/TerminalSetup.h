#pragma once

struct GameplayContext;

/// Builds the city's terminals into a gameplay scene: at each terminal place a forecourt with a
/// canopy and a hall, and on the kerb lane in front of it the arrival bay ("TerminalBox <id>",
/// the trigger with the terminal's cut-scene, the queue row points for both doors, the look
/// points, the crowd's spawn points and the guide arrows). It sets the route table's terminal
/// flags and references for every level whose route names a pick-up or departure terminal, adds
/// the places where terminal passengers get off at a stop, the cut-scene camera on the bus (with
/// one "PickUpAnimation<n>" per bus model and the "Departure Animation") and the black fade.
void BuildTerminals(GameplayContext& context);
