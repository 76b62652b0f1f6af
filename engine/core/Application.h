#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/UrlRule.h"

namespace eng {

/// A local calendar date and time of the device.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

/// What the operating system tells the game: pause, focus and quit, the clock and calendar,
/// network reachability, and opening links. Tests inject the clock and the link opener.
class Application {
public:
    Application();

    /// Raised with true when the app goes to the background, false when it comes back.
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;

    /// The platform layer calls these; they also reach every live behaviour. A pause that is
    /// already in force is not reported again (a window is often both minimised and hidden).
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    /// Runs the quit notifications once (behaviours, then `quitting`).
    void NotifyQuit();
    /// Asks the main loop to end after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// In the background (minimised, hidden): the engine runs no frames of the game, as a phone
    /// runs none for an app it has sent away.
    bool paused() const { return paused_; }

    DateTime Now() const { return clock_(); }
    int LocalYear() const { return Now().year; }
    void SetClock(std::function<DateTime()> clock) { clock_ = std::move(clock); }

    NetworkReachability internetReachability() const { return reachability_; }
    void SetReachability(NetworkReachability r) { reachability_ = r; }

    /// Opens a link that passes eng::IsWebLink (engine/core/UrlRule.h) in the system browser,
    /// without a shell. Anything else is refused with a log line. Returns whether the link was
    /// handed over.
    bool OpenURL(std::string_view url);
    void SetUrlOpener(std::function<bool(const std::string&)> opener) {
        opener_ = std::move(opener);
    }

    bool isMobilePlatform() const { return mobile_; }
    void SetMobilePlatform(bool mobile) { mobile_ = mobile; }

private:
    std::function<DateTime()> clock_;
    std::function<bool(const std::string&)> opener_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalArea;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool quitNotified_ = false;
    bool mobile_ = false;
};

}  // namespace eng
