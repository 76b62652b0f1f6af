#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}
class FirstTerminal;
class TerminalDeparture;

namespace app {

/// Beside the autopilot: reports what happens at the scene's terminals, which the autopilot
/// itself just waits through (the cut-scene holds the bus and hands it back): "autopilot:
/// boarded 10 at PickupTerminal_0" once a crowd has boarded, and "autopilot: reached the
/// departure terminal DepartureTerminal_0 at 201.5 s" when a departure cut-scene starts (and the
/// arrival at a pick-up terminal the same way).
class TerminalPilot : public eng::Behaviour {
public:
    std::vector<eng::Ref<FirstTerminal>> pickUps;
    std::vector<eng::Ref<TerminalDeparture>> departures;
    /// Called at moments worth a picture: "terminal-boarding-<k>.png" while a crowd boards,
    /// "terminal-departure-<k>.png" while passengers leave at a departure terminal.
    std::function<void(const std::string&)> onMoment;
    /// Crowds boarded and departures reached so far.
    int boardings() const { return boardings_; }
    int departuresReached() const { return departuresReached_; }

    void Update() override;

private:
    std::vector<const void*> reported_;
    /// Game time the current terminal cut-scene started, and the pictures taken of it.
    float cutSceneStart_ = -1;
    int shots_ = 0;
    void Moments(const char* kind, std::initializer_list<float> after);
    int boardings_ = 0, departuresReached_ = 0;
    bool Reported(const void* terminal);
};

/// Puts a terminal pilot on the scene's player bus; null without a bus.
TerminalPilot* AttachTerminalPilot(eng::Scene& scene);

}  // namespace app
