#pragma once

namespace eng {
class Engine;
}

namespace app {

/// --autopilot --mode free: a driving soak. The autopilot drives the free ride bus in laps of
/// the city along the road graph, from one waypoint to the next (stops spread round the map, in
/// order of their bearing from the centre), for as long as the run lasts. Each waypoint reached
/// prints "free ride: waypoint <k> (lap <n>) reached at <s> s, rss <m> MB"; every ten minutes of
/// game time a line gives the resident memory, and so does a last line when the run ends
/// ("free ride: ended at <s> s, <k> waypoints, rss <m> MB"). A bus that reaches no waypoint for ten
/// minutes ends the run with exit code 3.
void StartFreeRideLaps(eng::Engine& engine);
/// The exit code the soak asked for (0 unless it got stuck).
int FreeRideLapsExitCode();

}  // namespace app
