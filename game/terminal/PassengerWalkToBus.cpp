/*
 * Moves one terminal passenger through a small state machine: to its row point, along its door's
 * path to a seat, and later out of the bus again. Update picks the walk from the state, while
 * outside code steers it by clearing ShouldStayInLine, by the trigger at the bus and by
 * LeaveTheBus. Boarding and leaving share sitInBusNodes and currentNode, which PrepareDeparture
 * resets between the two. The sibling index taken in Awake ties door, row point, seat and exit end
 * together. Sitting down disables the component, so enabling it again is what begins the
 * departure.
 */
#include "game/terminal/PassengerWalkToBus.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/road/HealthManager.h"

namespace {

/// The object's transforms below it, inactive ones too, parents first, in hierarchy order.
void Descendants(eng::Transform* t, std::vector<eng::Ref<eng::Transform>>& out) {
    for (eng::Transform* child : t->children()) {
        out.push_back(child);
        Descendants(child, out);
    }
}

// HealthManager is what identifies the bus. It is looked for on the collider's own object and on
// the object of its rigidbody, so a hit on a child collider counts too.
bool IsBus(eng::Collider& other) {
    eng::GameObject* go = other.gameObject();
    if (go && go->GetComponent<HealthManager>()) return true;
    eng::Rigidbody* body = other.attachedRigidbody();
    return body && body->gameObject()->GetComponent<HealthManager>();
}

}  // namespace

// Index 5 gives "RowPoint_5_B". Both the walker and TerminalCutSceneBase::AlignRowsToDoors look
// the scene objects up by this name, so the format has to match the scene.
std::string PassengerWalkToBus::RowPointName(int siblingIndex) {
    return "RowPoint_" + std::to_string(siblingIndex) + (siblingIndex % 2 == 0 ? "_F" : "_B");
}

void PassengerWalkToBus::Awake() {
    _busSpecificStuff = BusSpecificStuff::Ins;
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) box->SetEnabled(true);
    anim = gameObject()->GetComponent<eng::Animator>();
    sitParameterHash = eng::Animator::StringToHash(sitParameterName);
    walkParameterHash = eng::Animator::StringToHash(walkParameterName);
    idleParameterHash = eng::Animator::StringToHash(idleParameterName);
    TerminalPassengerState = ::TerminalPassengerState::StandInLine;
    // Read once and kept, because sitting down re-parents the passenger to a seat and its sibling
    // index there would be a different number.
    _siblingCount = transform()->GetSiblingIndex();
}

// Serves two occasions. While the state is InsideBus it prepares the way out; otherwise it builds
// the boarding path. The door flag is cleared first because boarding has set it and the way out
// needs it to start false.
void PassengerWalkToBus::OnEnable() {
    HasCrossedTheDoor = false;
    if (anim) anim->Play("Walk");
    if (TerminalPassengerState == ::TerminalPassengerState::InsideBus) {
        PrepareDeparture();
        return;
    }
    BusSpecificStuff* bus = _busSpecificStuff.Get();
    if (!bus) return;
    const auto& door =
        _siblingCount % 2 == 0 ? bus->FrontWayPointsChilds : bus->BackWayPointsChilds;
    // Element 0 stands outside the door; the row point is the way there.
    for (size_t i = 1; i < door.size(); ++i) sitInBusNodes.push_back(door[i]);
    // The sibling index doubles as the seat index. Passenger 7 takes seats[7]; if that is out of
    // range or unset, the path ends at BusFullBack and PassengerSitInBus hides the passenger
    // there.
    const auto seat = static_cast<size_t>(_siblingCount);
    if (seat < bus->seats.size() && bus->seats[seat])
        sitInBusNodes.push_back(bus->seats[seat]->transform());
    else
        sitInBusNodes.push_back(bus->BusFullBack);
}

// These objects are shared scene markers that AlignRowsToDoors moves beside the doors. Keeping the
// transform and not a position means the walk follows wherever they stand.
void PassengerWalkToBus::Start() {
    if (eng::GameObject* row = eng::FindObject(RowPointName(_siblingCount)))
        RowStandingPoint = row->transform();
    if (eng::GameObject* look =
            eng::FindObject(_siblingCount % 2 == 0 ? "FrontLookPoint" : "BackLookPoint"))
        _lookPointWhenStandingInRow = look->transform();
}

void PassengerWalkToBus::ChangeState() {
    TerminalPassengerState = ::TerminalPassengerState::WaitingToBoardBus;
    // Replaces the speed the cut-scene gave for the walk to the row, so boarding runs at 2.3
    // whatever that was.
    WalkSpeed = 2.3f;
    if (anim) anim->Play(idleParameterHash);
}

void PassengerWalkToBus::StartWalkANimation() {
    if (anim) anim->Play(walkParameterHash);
}

// Drops pitch and roll but keeps the heading. If forward points almost straight up or down there
// is no heading left to keep, and the rotation stays as it is.
void PassengerWalkToBus::KeepUpright() {
    const eng::Vec3 forward = transform()->forward();
    const eng::Vec3 flat(forward.x, 0, forward.z);
    if (glm::length2(flat) > 1e-8f) transform()->SetRotation(eng::math::LookRotation(flat));
}

void PassengerWalkToBus::FaceFlat(eng::Vec3 point) {
    const eng::Vec3 to = point - transform()->position();
    const eng::Vec3 flat(to.x, 0, to.z);
    if (glm::length2(flat) > 1e-8f) transform()->SetRotation(eng::math::LookRotation(flat));
}

// Moves in all three dimensions but turns only about the vertical. At speed 2.3 and a frame of
// 0.02 s the step is 0.046.
bool PassengerWalkToBus::StepToward(eng::Transform* target, float reach) {
    const eng::Vec3 here = transform()->position();
    const eng::Vec3 goal = target->position();
    const eng::Vec3 to = goal - here;
    const float distance = glm::length(to);
    const float step = WalkSpeed * eng::Time::deltaTime();
    // Landing on the goal when it is within one step prevents overshooting, and also keeps a
    // distance of zero out of the division.
    transform()->SetPosition(distance <= step ? goal : here + to / distance * step);
    FaceFlat(goal);
    return glm::distance(transform()->position(), goal) < reach;
}

void PassengerWalkToBus::Update() {
    KeepUpright();
    // The change to waiting happens on the frame after arrival, so the passenger is still
    // StandInLine while it turns to its look point.
    if (changeStatePending_) {
        changeStatePending_ = false;
        ChangeState();
    }
    switch (TerminalPassengerState) {
        case ::TerminalPassengerState::DepartureState:
            WalkOut();
            return;
        case ::TerminalPassengerState::StandInLine:
            if (!ShouldStayInLine) return;
            WalkToRowPoint();
            return;
        default:
            // Covers WaitingToBoardBus and also InsideBus: the trigger sets InsideBus at the bus,
            // and the passenger must still walk on to its seat from there.
            if (!ShouldStayInLine) WalkTheBoardingPath();
    }
}

void PassengerWalkToBus::WalkToRowPoint() {
    eng::Transform* row = RowStandingPoint.Get();
    // A passenger with no row point of its own waits where it stands.
    if (!row || StepToward(row, 0.1f)) {
        if (eng::Transform* look = _lookPointWhenStandingInRow.Get()) FaceFlat(look->position());
        changeStatePending_ = true;
    }
}

void PassengerWalkToBus::WalkTheBoardingPath() {
    // The path is empty when OnEnable found no bus. PassengerSitInBus then finds none either and
    // hides the passenger.
    if (sitInBusNodes.empty()) {
        IsPedestrianPathCompeleted = true;
        PassengerSitInBus();
        return;
    }
    currentNode = std::clamp(currentNode, 0, static_cast<int>(sitInBusNodes.size()) - 1);
    eng::Transform* target = sitInBusNodes[static_cast<size_t>(currentNode)].Get();
    // A missing waypoint counts as reached, so a hole in the path is skipped and does not stall
    // the walk.
    if (target && !StepToward(target, 0.1f)) return;
    if (currentNode + 1 < static_cast<int>(sitInBusNodes.size())) {
        ++currentNode;
        return;
    }
    // Set before sitting down, since AfterCutScene hides passengers that have not finished their
    // path.
    IsPedestrianPathCompeleted = true;
    PassengerSitInBus();
    SetEnabled(false);
}

void PassengerWalkToBus::PassengerSitInBus() {
    BusSpecificStuff* bus = _busSpecificStuff.Get();
    const auto seat = static_cast<size_t>(_siblingCount);
    if (!bus || seat >= bus->seats.size() || !bus->seats[seat]) {
        // No seat left: it has gone to the back of the bus.
        gameObject()->SetActive(false);
        return;
    }
    // Parent first, then pose: the zero position and identity rotation below are relative to the
    // seat, and from here on the passenger rides along with the bus.
    if (TerminalPassengerState != ::TerminalPassengerState::DepartureState)
        transform()->SetParent(bus->seats[seat]->transform(), false);
    transform()->SetLocalRotation(eng::math::Identity());
    transform()->SetLocalPosition(eng::Vec3(0));
    if (anim) anim->SetTrigger(sitParameterHash);
    TerminalPassengerState = ::TerminalPassengerState::InsideBus;
    // Stops Update, whose KeepUpright would otherwise go on turning the seated figure, and lets
    // LeaveTheBus enable the component again.
    SetEnabled(false);
}

// Reaching the bus is enough for InsideBus, which lets IEPedChecker release the next in the queue
// before this one sits. A departing passenger is ignored, or touching the bus on its way out would
// put it back to InsideBus.
void PassengerWalkToBus::OnTriggerEnter(eng::Collider& other) {
    if (TerminalPassengerState == ::TerminalPassengerState::DepartureState || !IsBus(other)) return;
    TerminalPassengerState = ::TerminalPassengerState::InsideBus;
    HasCrossedTheDoor = true;
}

void PassengerWalkToBus::PrepareDeparture() {
    TerminalPassengerState = ::TerminalPassengerState::DepartureState;
    sitInBusNodes.clear();
    currentNode = 0;
    if (eng::GameObject* exit = eng::FindObject("BusStop2_WayPoints", true))
        Descendants(exit->transform(), sitInBusNodes);
    // The third exit point is the door; a shorter path has its door at its last point.
    doorNode_ = std::min(2, static_cast<int>(sitInBusNodes.size()) - 1);
    if (eng::GameObject* ends = eng::FindObject("Terminal_Departure_Points_FromStop"))
        if (eng::Transform* end = ends->transform()->GetChild(_siblingCount % 2))
            sitInBusNodes.push_back(end);
    if (doorNode_ < 0) {
        // No exit path at all: it is out of the bus at once.
        HasCrossedTheDoor = true;
        transform()->SetParent(nullptr, true);
    }
}

void PassengerWalkToBus::LeaveTheBus(float walkSpeed) {
    // Enabling must come before the state changes: OnEnable builds the exit path only while it
    // still sees InsideBus and would add a boarding path otherwise.
    SetEnabled(true);
    if (walkSpeed > 0) WalkSpeed = walkSpeed;
    TerminalPassengerState = ::TerminalPassengerState::DepartureState;
}

void PassengerWalkToBus::WalkOut() {
    if (sitInBusNodes.empty()) {
        SetEnabled(false);
        gameObject()->SetActive(false);
        return;
    }
    currentNode = std::clamp(currentNode, 0, static_cast<int>(sitInBusNodes.size()) - 1);
    eng::Transform* target = sitInBusNodes[static_cast<size_t>(currentNode)].Get();
    const bool reached = !target || StepToward(target, 0.1f);
    // Tested during the walk and not just on arrival. Within 0.5 of the door the passenger is
    // detached from the bus with its world position kept, so the bus can drive off without
    // carrying it along.
    if (!HasCrossedTheDoor && doorNode_ >= 0 && sitInBusNodes[static_cast<size_t>(doorNode_)] &&
        glm::distance(transform()->position(),
                      sitInBusNodes[static_cast<size_t>(doorNode_)]->position()) < 0.5f) {
        HasCrossedTheDoor = true;
        transform()->SetParent(nullptr, true);
    }
    if (!reached) return;
    if (currentNode + 1 < static_cast<int>(sitInBusNodes.size())) {
        ++currentNode;
        return;
    }
    // The last point is reached and the passenger disappears; the object is deactivated, not
    // destroyed.
    SetEnabled(false);
    gameObject()->SetActive(false);
}
