#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/TerminalRider.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng
class BusSpecificStuff;

enum class TerminalPassengerState {
    StandInLine = 0,        ///< walking to or standing at its row point
    WaitingToBoardBus = 1,  ///< standing at its row point
    InsideBus = 2,          ///< has reached the bus or sits in it
    DepartureState = 3,     ///< leaving the bus
};

/// One passenger of a terminal crowd. Its place under its parent (the sibling index) decides its
/// door (even: front, odd: back), its row point and its seat. It walks to its row point, waits
/// there until the cut-scene releases it, walks through its door to its seat and sits; enabled
/// again at a stop it walks out of the bus along the stop's exit path.
class PassengerWalkToBus : public TerminalRider {
public:
    static constexpr const char* sitParameterName = "Sit";
    static constexpr const char* walkParameterName = "Walk";
    static constexpr const char* idleParameterName = "Idle_Generic";

    ::TerminalPassengerState TerminalPassengerState = ::TerminalPassengerState::StandInLine;
    int _siblingCount = 0;
    int currentNode = 0;
    std::vector<eng::Ref<eng::Transform>> sitInBusNodes;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Transform> _lookPointWhenStandingInRow;
    eng::Ref<eng::Transform> RowStandingPoint;
    float WalkSpeed = 1.5f;
    bool IsPedestrianPathCompeleted = false;
    bool ShouldStayInLine = true;
    bool HasCrossedTheDoor = false;
    int sitParameterHash = 0, walkParameterHash = 0, idleParameterHash = 0;
    eng::Ref<BusSpecificStuff> _busSpecificStuff;

    void ChangeState();
    void StartWalkANimation();
    void PassengerSitInBus();

    /// "RowPoint_<index>_F" for an even index, "RowPoint_<index>_B" for an odd one.
    static std::string RowPointName(int siblingIndex);

    void LeaveTheBus(float walkSpeed) override;
    bool CrossedTheDoor() const override { return HasCrossedTheDoor; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    /// One step toward `target` at WalkSpeed; true once within `reach` of it.
    bool StepToward(eng::Transform* target, float reach);
    void FaceFlat(eng::Vec3 point);
    void KeepUpright();
    void WalkToRowPoint();
    void WalkTheBoardingPath();
    void WalkOut();
    void PrepareDeparture();
    bool changeStatePending_ = false;
    /// Index in sitInBusNodes of the door on the way out.
    int doorNode_ = 2;
};
