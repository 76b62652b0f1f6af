#pragma once
#include <string>

namespace eng {
class Engine;
}

namespace app {

/// Who drives: the autopilot on the vehicle controller, or the key driver on the keyboard.
enum class AutopilotDriver { Controller, Keys };

/// --autopilot (and --autopilot-keys): plays the career level the game started in without a player.
/// It presses the start button, lets the autopilot drive the bus from target to target, and prints
/// one line per event ("autopilot: reached pick-up stop 0 at 41.2 s"). It ends with "autopilot:
/// level <n> complete in <s> s, reward <r>, stars <k>" (exit code 0) or "autopilot: level <n> not
/// complete: <reason>" (exit code 3). With `shotDir` set and a renderer drawing, it saves
/// start.png, stop-<k>.png (a moment into each pick-up stop's cut-scene) and complete.png there.
void StartAutopilotRun(eng::Engine& engine, double limitSeconds, std::string shotDir = {},
                       AutopilotDriver driver = AutopilotDriver::Controller);
/// The exit code the run asked for (0 until it ended).
int AutopilotExitCode();

}  // namespace app
