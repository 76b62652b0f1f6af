#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/AllLevels.h"

namespace eng {
class Button;
class GameObject;
class Rigidbody;
class Text;
}  // namespace eng
class BusSelection;
class LevelDataContainer;
class PathRenderer;
class TerminalRider;

/// The route controller: it activates the played level's objects, chooses the route's current
/// target (terminal, pick-up stop, drop-off stop or departure point), reacts when the bus
/// arrives at a stop, places the bus for the stop's cut-scene, moves on after each stop, shows
/// each stop's waiting group when the bus heads there, and runs the level timer. Disabled as the
/// scene is built; the start screen enables it when the player starts a career level.
class LevelsManager : public eng::Behaviour {
public:
    static LevelsManager* ins;
    /// Whole seconds counted by the level timer of the current (or last) play.
    static inline int totalSecondsElapsed = 0;
    static inline eng::Event<> busStop1Trigger;
    static inline eng::Event<> busStop2Trigger;
    static inline eng::Event<> RBKinematicFalse;

    ::BusSelection* BusSelection = nullptr;
    LevelDataContainer* levelDataContainer = nullptr;
    std::vector<eng::Ref<eng::GameObject>> terminalCutSceneBases;
    std::vector<eng::Ref<eng::GameObject>> levels;
    eng::Ref<PathRenderer> pathRenderer;
    /// The stop cut-scene; its operations are called by name so the route runs without it.
    eng::Ref<eng::Behaviour> cutscene;
    eng::Ref<eng::Transform> player, navigationRoot;
    eng::Ref<eng::Text> timerText;
    bool allowTimer = false;
    eng::Ref<eng::Rigidbody> busRb;
    eng::Ref<eng::GameObject> elementContainer;
    eng::Ref<eng::Button> doorButton;
    std::vector<eng::Ref<eng::Button>> disableThese;
    int currentBusStop = 0;
    eng::Vec3 offset{0}, offset2{0};
    int busStopType = 0;
    float _passengerLeaveDelay = 0.5f;
    bool ArePassengersPresent = false;
    bool ArePassengersDeparted = false;
    /// The first terminal passenger found in the bus at a stop (the one the drop-off watches).
    eng::Ref<TerminalRider> FirstPassenger;
    std::vector<AllLevels> allLevels;
    int currentLevel = 0;
    eng::Ref<eng::GameObject> giftCollectorUI;

    void BusStopsConfiguration(int level);
    void InitialPedestriansToSpawnPoint(int level);
    void DrawPath(eng::Transform* target);
    void BusStop1Trigger();
    void BusStop2Trigger();
    void BTNDoor1();
    void BTNDoor2();
    void BTNDoor();
    void CheckIfThereArePassengersFromTerminal();
    bool IsNextStop1or2();
    void ActivateNextPedestriansParent();
    void ActivatePreviousPedestrians();
    eng::Routine IEActivatePreviousPedestrians();
    void AgentOnBus();
    void SpawnPosition(int level);
    void TurnOffAllTerminals();
    void BTNRayCastTargetToggle(bool on);
    void BusRBFalse();
    void StartTimer(int level);

    /// The entry of the level being played (an empty one when the index is out of range).
    AllLevels& Current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void NextPedestiansLocations();
    /// The timer's whole panel on the HUD (the level controller's `timer`), else its label.
    eng::GameObject* TimerPanel() const;
    void PlaceBus(eng::Transform* stop, eng::Vec3 extra);
    eng::Routine IETimer(int count);
    eng::Routine IEPassengersLeave(std::vector<eng::Ref<TerminalRider>> riders, float delay);
};

/// "MM:SS" for a count of seconds (minutes keep counting past 59: 61:40).
std::string FormatTimer(int seconds);
