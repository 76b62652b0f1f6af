#pragma once
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {
class Engine;
}
namespace pkg::analytics {
class EventLog;
}

/// What every run of the game sets up in a fresh engine: the systems the gameplay needs
/// (physics, animation, navigation, audio; the renderer is the caller's, added after this),
/// the scenes ("MainMenu" first, then the four gameplay scenes), the analytics service (may be
/// null), and saving the preferences when the application goes to the background or quits, so
/// progress survives the process.
void BootGame(eng::Engine& engine, pkg::analytics::EventLog* analytics,
              eng::AudioOutput audio = eng::AudioOutput::Auto);

/// The game's folder for saved data (preferences, logs, the content cache) in the user's data
/// folder, created if missing.
std::string GameDataFolder();
