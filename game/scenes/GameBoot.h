#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/render/Renderer.h"
#include "game/ads/AdsSetup.h"

namespace eng {
class Engine;
}
namespace pkg::analytics {
class EventLog;
}

/// How a run of the game boots.
struct GameBootOptions {
    /// The analytics service; may be null.
    pkg::analytics::EventLog* analytics = nullptr;
    eng::AudioOutput audio = eng::AudioOutput::Auto;
    /// The renderer to add; none for a run that draws nothing.
    std::optional<eng::RenderSettings> render;
    /// Adverts through the local advert network, drawn over the game, with the coordinator and
    /// its switches, and the local push-message service; off, every advert step is skipped.
    bool adverts = false;
    AdvertSettings advertSettings;
};

/// What every run of the game sets up in a fresh engine: the systems in their one order (input,
/// physics, animation, navigation, audio, content, web requests, then the renderer, so a frame
/// draws the poses and positions it computed), the scenes ("MainMenu" first, then the four gameplay
/// scenes), the platform services (and, when asked, the advert network and coordinator), and saving
/// the preferences when the application goes to the background or quits, so progress survives the
/// process. Systems the engine already has are kept. Returns the renderer, or null when none was
/// asked for.
eng::Renderer* BootGame(eng::Engine& engine, const GameBootOptions& options);
/// The same without a renderer (tests and headless tools).
void BootGame(eng::Engine& engine, pkg::analytics::EventLog* analytics,
              eng::AudioOutput audio = eng::AudioOutput::Auto);

/// The game's folder for saved data (preferences, logs, the content cache) in the user's data
/// folder, created if missing.
std::string GameDataFolder();
