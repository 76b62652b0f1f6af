#pragma once
#include <string>

namespace app {

/// The keys and game-controller buttons the game answers to, as the text that closes --help.
/// Keep it in step with the "Controls" table of the README when a binding changes.
std::string ControlsHelp();

}  // namespace app
