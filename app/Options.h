#pragma once
#include <optional>
#include <string>

namespace app {

/// What the command line asked for.
struct Options {
    bool headless = false;
    /// Render without a display (EGL surfaceless) with the fixed time step of headless runs.
    bool offscreen = false;
    /// PNG written after the last frame (offscreen, or windowed); implies offscreen otherwise.
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    std::optional<int> frames;
    std::optional<double> seconds;
    double frameDt = 1.0 / 60.0;
    /// Scene to start in; empty starts the game at its main menu (or at --level).
    std::string scene;
    /// A career level (0-based) or free ride to start at directly, skipping the menu.
    std::optional<int> level;
    std::string mode = "career";
    /// Drives the bus a little and completes the level with the J shortcut (headless demo).
    bool demoDrive = false;
    /// Plays the career level to its end without a player (see app/demos/AutopilotRun.h).
    bool autopilot = false;
    /// The same run driven by the key driver: only the player's arrow keys and Space, reacting
    /// 0.2 s late (see app/autopilot/KeyPilot.h).
    bool autopilotKeys = false;
    /// Folder for the autopilot's screenshots (start, each stop, the complete screen).
    std::string shotDir;
    /// Walks every menu screen from a first launch and saves a screenshot of each here.
    std::string menuShotDir;
    std::string prefsPath;  // empty: the user data folder
    /// Adverts from the local advert network (on unless --no-adverts).
    bool adverts = true;
    /// Prints one line of frame statistics (times, draw calls, triangles) at the end of the run.
    bool stats = false;
};

/// Parses argv. On a bad option or value prints the usage and returns the exit code (2) to use;
/// on --help prints the usage and the controls, on --version the version, and returns 0.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
