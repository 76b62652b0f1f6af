/*
 * Turns argv into an Options value with CLI11. Each switch is bound to a field of the caller's
 * Options, which parsing fills in, and a switch that is not given leaves the field's default.
 * Checks on one value sit beside its switch; the one that needs two values runs after parsing.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>

#include "app/Controls.h"

namespace app {

namespace {
// The longest run the command line accepts: a day of game time.
constexpr double kLongestRunSeconds = 86400;

// Refuses nan and infinities (which CLI11's number checks let through) and anything past a day.
std::string RunSeconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use: "abc" leaves end at the start and "10s"
    // leaves it on the s, so both are refused. "1e999" overflows to infinity and fails isfinite.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0 ||
        v > kLongestRunSeconds)
        return "must be a number of seconds above 0 and at most 86400 (a day)";
    // To CLI11 an empty result means accepted; other text is the error message.
    return "";
}
}  // namespace

// An empty result means carry on with the run. Use out only then: the --frames check fails after
// out has been filled.
std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"City Bus: drive a bus through the city."};
    cli.set_version_flag("--version", "citybus " CITYBUS_VERSION, "Print the version and exit");
    cli.footer(ControlsHelp());
    // Has to be registered before --screenshot and --offscreen, which look it up by name; CLI11
    // throws on a name it does not know yet.
    cli.add_flag("--headless", out.headless,
                 "Run without a window or sound device (fixed time step)");
    // 864000000 frames last a day at the shortest --frame-dt, 0.0001, and still fit an int.
    cli.add_option("--frames", out.frames,
                   "Stop after this many frames (at most a day of game time)")
        ->check(CLI::Range(1, 86400 * 10000));
    cli.add_option("--seconds", out.seconds,
                   "Stop after this many seconds of simulated time (at most 86400)")
        ->check(CLI::Validator(RunSeconds, "SECONDS"));
    cli.add_option("--frame-dt", out.frameDt, "Frame time in seconds for headless runs")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--scene", out.scene, "Scene to start in (default: the main menu)");
    cli.add_option("--level", out.level, "Start this career level (0-based) without the menu")
        ->check(CLI::Range(0, 19));
    cli.add_option("--mode", out.mode, "Game mode of --level: career or free")
        ->check(CLI::IsMember({"career", "free"}));
    cli.add_flag("--demo-drive", out.demoDrive,
                 "Drive the bus a little, then complete the level with J");
    cli.add_flag("--autopilot", out.autopilot,
                 "Play the career level to its end without a player (with --mode free: drive "
                 "laps of the city until --seconds)");
    cli.add_flag(
        "--autopilot-keys", out.autopilotKeys,
        "Play the career level to its end with the arrow keys and Space only, reacting 0.2 s late");
    // The leading ! makes CLI11 store false when the flag is given.
    cli.add_flag("!--no-adverts", out.adverts, "Run without the local advert network");
    cli.add_option("--shots", out.shotDir,
                   "With --autopilot or --autopilot-keys: save screenshots of the start, each stop "
                   "and the end here");
    cli.add_option("--menu-shots", out.menuShotDir,
                   "Walk every menu screen from a first launch and save a screenshot of each "
                   "here (use a fresh --prefs)");
    cli.add_option("--prefs", out.prefsPath,
                   "Preference file to use instead of the user data folder");
    auto* offscreen = cli.add_flag("--offscreen", out.offscreen,
                                   "Render without a display (fixed time step, for screenshots)");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file")
        ->excludes("--headless");
    cli.add_option("--width", out.width, "Window or offscreen frame width in pixels")
        ->check(CLI::Range(16, 8192));
    cli.add_option("--height", out.height, "Window or offscreen frame height in pixels")
        ->check(CLI::Range(16, 8192));
    cli.add_flag("!--no-vsync", out.vsync, "Do not wait for the display's refresh");
    cli.add_flag("--stats", out.stats,
                 "At the end of the run print one line of frame statistics: frame times (mean, "
                 "p95, p99, fps), draw calls and triangles");
    offscreen->excludes(cli.get_option("--headless"));
    try {
        cli.parse(argc, argv);
        // At the default 1/60 s, 5184000 frames make 86400 s and pass; one more is refused.
        // Throwing here reaches the same handler as a bad option.
        if (out.frames && *out.frames * out.frameDt > kLongestRunSeconds)
            throw CLI::ValidationError("--frames",
                                       "with --frame-dt lasts more than a day of game time");
    } catch (const CLI::CallForHelp& e) {
        // The help and version exceptions derive from ParseError, so they must be caught before
        // it, or --help would return 2.
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "error: %s\n\n%s", e.what(), cli.help().c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
