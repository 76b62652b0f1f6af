#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace eng
class LevelsManager;
class PathRenderer;

/// The next change of direction along the route line, seen from the bus.
struct NextTurn {
    enum class Kind { Straight, Left, Right, Back };
    Kind kind = Kind::Straight;
    /// Metres along the line to the turn (to the line's end for Straight; 0 for Back and for a
    /// turn the bus is already in).
    float distance = 0;
};

/// Reads the line's corners (bus first) against the bus's heading: Back when the line leaves
/// the bus backwards (more than about 110 degrees off its nose), a turn at its first corner when
/// it leaves well to one side (the bus is in the turn), else the first corner that turns by more
/// than 30 degrees, else Straight to the end.
NextTurn FindNextTurn(const std::vector<eng::Vec3>& line, eng::Vec3 busForward);

/// The HUD's guidance: one short line that says what to do now ("Drive to the next stop",
/// "Stop in the bay", "Passengers boarding 2/4", "Wrong way: turn round", ...) and a card with
/// an arrow for the next turn of the route line and its distance. Derived every frame from the
/// route controller, the route line and the bus; it shows nothing while the route is not
/// running (before the start button, in free ride) or while the clock stands (paused, the
/// complete screen, a full-screen advert).
class RouteGuidance : public eng::Behaviour {
public:
    eng::Ref<LevelsManager> route;
    eng::Ref<PathRenderer> line;
    eng::Ref<eng::GameObject> hintPanel, turnPanel;
    eng::Ref<eng::Text> hintText, turnIcon, turnText;
    /// Closer than this (metres, straight) the next stop's bay is what to look for.
    float nearStop = 60;
    /// The line must lead this far before a way back counts as the wrong way (metres).
    float wrongWayAfter = 20;

    /// The line the HUD shows now (empty when it shows none).
    const std::string& hint() const { return hint_; }
    NextTurn turn() const { return turn_; }

    void LateUpdate() override;

private:
    std::string Decide();
    std::string hint_;
    NextTurn turn_;
};

/// A canvas of its own ("Guidance Canvas", above the HUD so the line stays up while the stop
/// cut-scene hides the HUD) with the hint pill under the timer and the turn card under the
/// minimap, and a RouteGuidance wired to `route` and `line`.
RouteGuidance* BuildRouteGuidance(eng::Scene& scene, LevelsManager& route, PathRenderer* line);
