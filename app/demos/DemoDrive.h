#pragma once

namespace eng {
class Engine;
}

namespace app {

/// The headless play demo: once the level has started, holds the accelerator for a few seconds,
/// brakes, presses J to complete the level, waits for the complete screen's rows, prints the
/// reward and quits.
void StartDemoDrive(eng::Engine& engine);

}  // namespace app
