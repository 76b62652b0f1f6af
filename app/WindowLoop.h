#pragma once

namespace eng {
class Engine;
class FrameStatistics;
class Renderer;
}  // namespace eng

namespace app {

struct Options;

/// True when a window can be opened (an X11 or Wayland display is set).
bool DisplayAvailable();

/// The game's loop in a window: SDL events into input, real frame times, F11 toggles
/// fullscreen. Ends on quit or when --frames / --seconds are used up. Returns the exit code.
/// With `stats` each frame is recorded there: the time from one frame's start to the next, as
/// the player sees it, and what the renderer drew.
int RunWindowed(eng::Engine& engine, eng::Renderer& renderer, const Options& options,
                eng::FrameStatistics* stats = nullptr);

}  // namespace app
