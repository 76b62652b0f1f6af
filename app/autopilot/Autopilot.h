#pragma once
#include <functional>
#include <vector>

#include "app/autopilot/RouteLine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class Scene;
class Transform;
}  // namespace eng
namespace pkg::vehicle {
class VehicleController;
struct DriverInputs;
}  // namespace pkg::vehicle
class PathRenderer;

namespace app {

/// A test and demo driver, not part of the game: it takes over the bus's vehicle controller
/// (external control) and drives along the route line's corners to whatever the line's target
/// is, at a city pace (cruise on straights, slow for corners), stops at the end of the line and
/// waits there until the target moves on. While game code holds the bus (its position frozen, or
/// the body made kinematic) it keeps the brake on and waits.
class Autopilot : public eng::Behaviour {
public:
    enum class State {
        NoRoute,  ///< no target, or the line has no points yet
        Driving,
        Held,     ///< the bus body is frozen or kinematic
        Arrived,  ///< stopped at the end of the line to the current target
    };

    eng::Ref<PathRenderer> route;
    eng::Ref<pkg::vehicle::VehicleController> vehicle;
    float cruiseKmh = 40;
    float cornerKmh = 13;  ///< the pace through a right-angle turn
    /// m/s² it plans its slowing with: a little firmer than the engine's drag alone, so it lifts
    /// late and brakes lightly rather than coasting early into bends and stops.
    float comfortableDecel = 1.8f;
    /// Metres of line left at which the target counts as reached.
    float arriveDistance = 3;
    /// Distance from the body origin back to the rear axle, and between the axles (metres).
    float rearAxleBack = 2.6f;
    float wheelbase = 6.0f;
    /// Half the bus's length and width from the body origin (metres): how close it may turn
    /// round to the kerbs.
    float halfLength = 6.0f;
    float halfWidth = 1.25f;

    /// Metres to the right of the route line it keeps to (the line runs down the middle of the
    /// road, where the oncoming traffic would meet the bus head on); less where the road is
    /// narrower, none over the last metres to a stop.
    float laneOffset = 2.5f;

    /// Layers of what it gives way to: traffic cars (tagged "AI") and pedestrians (tagged
    /// "Pedestrian") ahead of the bus within its stopping distance.
    eng::LayerMask yieldLayers = 0;
    /// Metres kept free in front of the bus beyond its stopping distance.
    float yieldMargin = 5;
    /// Metres beside and before or behind the bus within which a pedestrian holds it to walking
    /// pace (at which a touch only stops the walker), turning round and at the kerbs included.
    /// The sides are kept small: people pass a bus standing at a stop close by.
    float pedestrianRoomBeside = 0.7f;
    float pedestrianRoomAhead = 1.5f;
    float walkingPaceKmh = 2.5f;
    /// Seconds it waits behind a stopped car before it edges on past it anyway: a traffic car
    /// that waits for the bus at a crossing would otherwise wait for ever, and so would the bus.
    float patience = 3;

    /// Places along its way where the bus must come to a stand (a toll barrier, a red light):
    /// each gives the metres from the bus's middle to where its middle must stop, or a negative
    /// number when it has nothing to stop for.
    std::vector<std::function<float()>> stopsAhead;

    /// Called once each time the bus comes to rest at the end of the line to a new target.
    std::function<void(Autopilot&)> onReachedTarget;

    State state() const { return state_; }
    int targetsReached() const { return reached_; }
    /// Game time (seconds) when the last target was reached; negative before the first.
    float lastReachedTime() const { return lastReachedTime_; }
    /// Game seconds spent held so far.
    float heldSeconds() const { return heldSeconds_; }
    /// Metres left along the line from the bus (0 without a line).
    float remainingDistance() const { return remaining_; }
    /// The speed it asked for in the last step, km/h.
    float desiredKmh() const { return desiredKmh_; }
    /// Traffic cars and pedestrians the bus has run into.
    int carHits() const { return carHits_; }
    int pedestrianHits() const { return pedestrianHits_; }
    /// Whether the last step braked for something ahead.
    bool yielding() const { return yielding_; }
    /// Game seconds spent braking or waiting for traffic cars and for pedestrians so far, and
    /// how often it ran out of patience behind a car: what traffic costs a drive.
    float carWaitSeconds() const { return carWait_; }
    float pedestrianWaitSeconds() const { return pedestrianWait_; }
    int edgedOn() const { return edged_; }

    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool BusHeld() const;
    bool LineIsCurrent();
    pkg::vehicle::DriverInputs Drive(const std::vector<eng::Vec3>& line);
    /// Turning round where the line leads back the way the bus faces: on to a junction with a
    /// side street, back up into it with the wheels turned away from the line, then pull
    /// forward on full lock toward the line, and again, until it is ahead.
    enum class Turn { None, Seek, Back, Forward };
    pkg::vehicle::DriverInputs TurnRound(float aimDegrees, float speedKmh);
    void BeginTurn(Turn phase);
    /// Whether a point in the bus's own space (metres) is within `reach` of the road's mesh.
    bool OnRoad(eng::Vec3 local, float reach) const;
    /// True when a corner of the bus's front (or back) end has reached the edge of the road.
    bool NearKerb(bool front) const;
    /// Steering toward a world point by pure pursuit from the rear axle, -1..1.
    float PursuitSteer(eng::Vec3 point, float speedKmh) const;
    /// Steering that follows the street straight ahead.
    float KeepToStreet(float speedKmh) const;
    /// True when a side street beside the bus (`along` metres ahead of its middle) gives its
    /// rear room to swing into.
    bool RoomToTurn(float aimDegrees, float along = -3) const;
    void Arrive();
    /// The fastest pace (m/s) that still stops the bus at every place of `stopsAhead`.
    float StopPace() const;
    /// What stands ahead of the bus within `reach` metres: 0 nothing, 1 a car across or against
    /// its way, 2 a pedestrian, 3 a car ahead going its way.
    int ThingAhead(float reach, float steer) const;
    /// Brakes `in` for traffic and pedestrians ahead.
    void GiveWay(pkg::vehicle::DriverInputs& in);
    /// True when a pedestrian is within the room kept round the bus.
    bool PedestrianClose() const;
    /// Holds `in` to walking pace, either way, while a pedestrian is close.
    void WalkingPaceNearPeople(pkg::vehicle::DriverInputs& in);

    State state_ = State::NoRoute;
    int reached_ = 0;
    float lastReachedTime_ = -1;
    float heldSeconds_ = 0;
    float remaining_ = 0;
    float desiredKmh_ = 0;
    int carHits_ = 0, pedestrianHits_ = 0;
    bool yielding_ = false;
    float blockedByCar_ = 0;  // seconds stopped behind a car
    float carWait_ = 0, pedestrianWait_ = 0;
    int edged_ = 0;
    float edgingOn_ = 0;  // seconds left of ignoring cars after running out of patience
    // The target the bus last arrived at, and the plan it follows.
    const eng::Transform* arrivedFor_ = nullptr;
    RoutePlan plan_;
    Turn turn_ = Turn::None;
    eng::Vec3 turnFrom_{0};
    float turnTime_ = 0;
};

/// Whether a traffic car at `local` in the bus's own space (metres; x right, z ahead), facing
/// `localForward` there and moving at `speed` m/s, stands in the way of a bus `busHalfWidth`
/// wide driving on the right: oncoming cars on its left and cars standing clear beside its
/// path do not.
bool CarInTheWay(eng::Vec3 local, eng::Vec3 localForward, float speed, float busHalfWidth);

/// True when a pedestrian stands within the box of half extents `half` round the bus's middle.
bool PedestrianNear(const eng::Transform& bus, eng::Vec3 half);

/// True while game code holds the bus: its body frozen in place or made kinematic (a stop, the
/// fuel or toll barrier, a cut-scene).
bool BusHeldByGame(const pkg::vehicle::VehicleController& car);

/// The route line of the running level (its route controller's), else the scene's first.
PathRenderer* FindRouteLine(eng::Scene& scene);

/// Puts an autopilot on the scene's player bus (tagged "Player"), driving the scene's route
/// line. Null when the scene has no player bus with a vehicle controller or no route line.
Autopilot* AttachAutopilot(eng::Scene& scene);

/// Readable name of a state, for the app's log lines.
const char* ToString(Autopilot::State state);

}  // namespace app
