#pragma once
#include <array>
#include <deque>

#include "app/autopilot/RouteLine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace eng {
class Scene;
}
namespace pkg::vehicle {
class VehicleController;
}
class PathRenderer;

namespace app {

/// A driver with only a player's keys: Up, Down, Left and Right and Space, each pressed or
/// not, fed into the engine's input system as a keyboard would. It follows the route line like
/// the autopilot, but it reacts late: each decision acts on what it saw `reactionSeconds` ago
/// (the bus's place, heading and speed). It never touches the vehicle controller.
///
/// Steering is bang-bang: it keeps a sense of where the wheel is from the keys it has held (the
/// wheel turns toward the held key and back toward the middle when none is), and presses toward
/// the wheel position the route asks for, so the pulse widths follow the heading error. Speed
/// is kept by pulsing Up (and Down when well over), and it holds Space to stand still: Down held
/// at a standstill would engage reverse. Held against a kerb or a car, it backs out a few metres
/// in reverse (Down at a standstill) with the wheels the other way and drives on.
class KeyPilot : public eng::Behaviour {
public:
    eng::Ref<PathRenderer> route;
    /// Read only: where the bus is, its heading, speed and gear, and how far its wheels turn.
    eng::Ref<pkg::vehicle::VehicleController> vehicle;
    float reactionSeconds = 0.2f;
    float cruiseKmh = 36;
    float cornerKmh = 12;
    float comfortableDecel = 1.3f;
    float arriveDistance = 3;
    float laneOffset = 2.5f;  ///< metres right of the middle of the road it keeps to
    /// The shortest a key stays pressed or released (seconds).
    float shortestPress = 0.06f;
    float rearAxleBack = 2.6f;
    float wheelbase = 6.0f;

    /// Metres of line left from where the bus was last seen (0 without a line).
    float remainingDistance() const { return remaining_; }
    bool Pressed(eng::KeyCode key) const;

    void Update() override;

protected:
    void OnDisable() override;

private:
    struct Seen {
        float time = 0;
        eng::Vec3 position{0};
        eng::Vec3 forward{0, 0, 1};
        float speedKmh = 0;
        bool reversing = false;
        bool held = false;
    };
    enum Key { Up, Down, Left, Right, Space, KeyCount };
    using Keys = std::array<bool, KeyCount>;
    /// Turning round where the line leads back the way the bus faces (Back, then Forward), or
    /// backing out of where it has got stuck (Unstick).
    enum class Turn { None, Back, Forward, Unstick };

    Seen Look() const;
    /// What it saw `reactionSeconds` ago (the oldest sight at the start).
    Seen Delayed(float now);
    Keys Decide(const Seen& seen);
    /// The wheel position (-1..1) that steers the bus from `seen` toward `point`.
    float WheelFor(const Seen& seen, eng::Vec3 point) const;
    void Steer(Keys& keys, float wheel) const;
    static void Pace(Keys& keys, float speedKmh, float desiredKmh);
    Keys TurnRound(const Seen& seen, float aimDegrees);
    /// `keys`, braking to walking pace while a pedestrian is close by the bus.
    Keys NearPeople(const Seen& seen, Keys keys) const;
    Keys BackOut(const Seen& seen);
    void Apply(const Keys& keys);

    std::deque<Seen> seen_;
    RoutePlan plan_;
    Keys pressed_{};
    std::array<float, KeyCount> changedAt_{};  // game time of each key's last change
    float wheel_ = 0;                          // where the driver feels the wheel is
    float remaining_ = 0;
    Turn turn_ = Turn::None;
    eng::Vec3 turnFrom_{0};
    float turnTime_ = 0;
    float stuckSeconds_ = 0;
    float unstickSide_ = 1;  // the side the wheel wanted when it got stuck
};

/// Puts a key driver on the scene's player bus (tagged "Player"), driving the scene's route
/// line. Null when the scene has no player bus with a vehicle controller or no route line.
KeyPilot* AttachKeyPilot(eng::Scene& scene);

}  // namespace app
