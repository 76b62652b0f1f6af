/*
 * Drives one career level from start to drop-off. Start copies the chosen level index, shows that
 * level's objects, starts the timer and picks the first target. Arrival events then freeze the bus
 * or rewire the shared door button, and pressing that button places the bus and asks the cut-scene
 * object to play. IsNextStop1or2 retires the served stop and advances currentBusStop, which the
 * passenger methods read, so it has to run before them. Missing scene references are mostly
 * skipped, so a partly filled level entry still runs.
 */
#include "game/level/LevelsManager.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/BusSelection.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/BusStops.h"
#include "game/level/GameManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/TerminalRider.h"

LevelsManager* LevelsManager::ins = nullptr;

namespace {
// Accepts null so that callers can pass optional scene objects straight from a Ref without testing
// them first.
void SetShown(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T>
eng::GameObject* ObjectOf(const eng::Ref<T>& r) {
    return r ? r->gameObject() : nullptr;
}
}  // namespace

// Minutes are not wrapped into hours and grow past two digits: 125 gives "02:05" and 6000 gives
// "100:00".
std::string FormatTimer(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Assets assigned beforehand are kept, and only empty pointers are filled from DataAssets. Start
// reads levelDataContainer without a null check, so it relies on this having run.
void LevelsManager::Awake() {
    ins = this;
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
    // The leading :: is needed because the member BusSelection hides the class of the same name
    // inside this scope.
    if (!BusSelection) BusSelection = &eng::DataAssets::Get<::BusSelection>();
}

void LevelsManager::OnDestroy() {
    // The test keeps a newer controller's pointer intact when an older one is destroyed after it.
    if (ins == this) ins = nullptr;
}

// The events are static and outlive this object, so each subscription here needs its matching
// removal in OnDisable; otherwise an event could call a controller that is gone.
void LevelsManager::OnEnable() {
    busStop1Trigger.Subscribe(this, &LevelsManager::BusStop1Trigger);
    busStop2Trigger.Subscribe(this, &LevelsManager::BusStop2Trigger);
    RBKinematicFalse.Subscribe(this, &LevelsManager::BusRBFalse);
}

void LevelsManager::OnDisable() {
    busStop1Trigger.Unsubscribe(this, &LevelsManager::BusStop1Trigger);
    busStop2Trigger.Unsubscribe(this, &LevelsManager::BusStop2Trigger);
    RBKinematicFalse.Unsubscribe(this, &LevelsManager::BusRBFalse);
}

// Returns a reference into allLevels, so it must not be kept across a change of that vector's
// size. The fallback is one shared object; callers rely on its lists being empty, which makes
// their loops and range checks fall through.
AllLevels& LevelsManager::Current() {
    static AllLevels none;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(allLevels.size())) return none;
    return allLevels[static_cast<size_t>(currentLevel)];
}

// Exactly one entry of levels is shown when the index fits: with index 2, levels[2] is shown and
// the others are hidden. An index outside the list hides them all.
void LevelsManager::Start() {
    currentLevel = levelDataContainer->selectedLevel;
    for (auto& t : terminalCutSceneBases) SetShown(t.Get(), false);
    for (size_t i = 0; i < levels.size(); ++i)
        SetShown(levels[i].Get(), static_cast<int>(i) == currentLevel);
    StartTimer(currentLevel);
    BusStopsConfiguration(currentLevel);
}

// Sets up the route in passes where later blocks override earlier ones: first the stops, then a
// terminal still to be visited, then the departure point, then the drop-off of terminal levels.
// Reordering them changes which target the path line ends on.
void LevelsManager::BusStopsConfiguration(int level) {
    if (level < 0 || level >= static_cast<int>(allLevels.size())) return;
    AllLevels& e = allLevels[static_cast<size_t>(level)];
    BusStop2* dropOff = e.busStops2.Get();
    // Level 0's gifts count from its start when it has no terminal boarding to wait for.
    if (level == 0 && !e.IsTerminalPresent) SetShown(giftCollectorUI.Get(), true);
    // Levels without pick-ups hide each stop together with its parent object and head straight for
    // the drop-off. The others hide the drop-off and open only stop 0.
    if (e.SkipFirstStop) {
        for (auto& s : e.busStops1)
            if (s) {
                s->gameObject()->SetActive(false);
                if (auto* parent = s->transform()->parent()) parent->gameObject()->SetActive(false);
            }
        SetShown(ObjectOf(e.busStops2), true);
        if (dropOff) DrawPath(dropOff->transform());
    } else {
        SetShown(ObjectOf(e.busStops2), false);
        currentBusStop = 0;
        for (auto& s : e.busStops1) SetShown(ObjectOf(s), false);
        if (!e.busStops1.empty() && e.busStops1[0]) {
            e.busStops1[0]->gameObject()->SetActive(true);
            DrawPath(e.busStops1[0]->transform());
        }
        InitialPedestriansToSpawnPoint(level);
    }
    // Waiting terminal passengers come first, so this redirects the line drawn above and hides
    // stop 0 again. Once HasPickedTerminalPassengers is set, a further call skips this block and
    // leaves the stop chosen above as the target.
    if (e.IsTerminalPresent && !e.HasPickedTerminalPassengers) {
        DrawPath(e.TerminalPointNearestToRoad.Get());
        if (!e.busStops1.empty()) SetShown(ObjectOf(e.busStops1[0]), false);
        SetShown(e.TerminalBox.Get(), true);
        SetShown(e.Arrows.Get(), true);
    }
    if (e.SkipLastStop) {
        // The check reads enabled() on each stop, not the activity of its object set above. A
        // level with no pick-up stops keeps allDisabled true, so its departure point opens at
        // once.
        bool allDisabled = true;
        for (auto& s : e.busStops1)
            if (s && s->enabled()) allDisabled = false;
        eng::log::Info("{}", allDisabled ? "True" : "False");
        if (!allDisabled) return;
        if (e.DeparturePointNearestToRoad)
            e.DeparturePointNearestToRoad->gameObject()->SetActive(true);
        SetShown(e.Arrows.Get(), true);
        eng::log::Info("all other Stop1 are False enabling Departure terminal and Arrows");
    }
    // For levels that skip the pick-ups but have a terminal, the drop-off shown earlier is hidden
    // again. Only level index 0 with its terminal passengers already aboard gets it back here,
    // along with the gift display.
    if (!e.SkipFirstStop || !e.IsTerminalPresent) return;
    SetShown(ObjectOf(e.busStops2), false);
    if (e.HasPickedTerminalPassengers && levelDataContainer->selectedLevel == 0) {
        SetShown(ObjectOf(e.busStops2), true);
        SetShown(giftCollectorUI.Get(), true);
    }
}

// The level must already be range-checked, as BusStopsConfiguration does, and must equal
// currentLevel, because NextPedestiansLocations works on Current().
void LevelsManager::InitialPedestriansToSpawnPoint(int level) {
    AllLevels& e = allLevels[static_cast<size_t>(level)];
    for (auto& group : e.pedestriansParent) SetShown(group.Get(), false);
    if (!e.pedestriansParent.empty()) SetShown(e.pedestriansParent[0].Get(), true);
    // NextPedestiansLocations takes its group from currentBusStop, so the index is set to 0 for
    // the call and then put back.
    const int saved = currentBusStop;
    currentBusStop = 0;
    NextPedestiansLocations();
    currentBusStop = saved;
}

// Resets the group of the current stop to its waiting places. The three lists are matched by
// index, and a shorter one is tolerated: a pedestrian without a location stays where it is, and
// one without an animator is only moved.
void LevelsManager::NextPedestiansLocations() {
    AllLevels& e = Current();
    if (currentBusStop < 0 || currentBusStop >= static_cast<int>(e.pedestrianManager.size()))
        return;
    PedestrianManager& group = e.pedestrianManager[static_cast<size_t>(currentBusStop)];
    for (size_t i = 0; i < group.pedestrians.size(); ++i) {
        eng::GameObject* p = group.pedestrians[i].Get();
        eng::Transform* at =
            i < group.pedestrianLocations.size() ? group.pedestrianLocations[i].Get() : nullptr;
        if (p && at) p->transform()->SetPositionAndRotation(at->position(), at->rotation());
        if (i < group.pedestrianAnimator.size() && group.pedestrianAnimator[i])
            group.pedestrianAnimator[i]->Play("Idle_Generic");
    }
    // The second passenger of every group is the one looking at a phone.
    if (group.pedestrianAnimator.size() > 1 && group.pedestrianAnimator[1])
        group.pedestrianAnimator[1]->Play("Text Only");
}

void LevelsManager::DrawPath(eng::Transform* target) {
    if (PathRenderer* line = pathRenderer.Get()) line->Retarget(target);
}

// Holds the bus at a pick-up stop: driving controls hidden, listed buttons deaf to clicks, body
// kinematic. BTNDoor later restores the controls, the physics and the bus behaviour.
void LevelsManager::BusStop1Trigger() {
    busStopType = 1;
    SetShown(elementContainer.Get(), false);
    SetShown(ObjectOf(doorButton), true);
    BTNRayCastTargetToggle(false);
    if (auto* door = doorButton.Get()) {
        // The same button serves both kinds of stop and every visit. Without clearing it, the
        // second stop's press would run BTNDoor1 twice.
        door->onClick.RemoveAllListeners();
        door->onClick.AddListener([this] { BTNDoor1(); });
        door->onClick.AddListener([this] { CheckIfThereArePassengersFromTerminal(); });
    }
    if (auto* rb = busRb.Get()) rb->SetKinematic(true);
    // The bus body's wheels stop turning while it stands at the stop.
    if (BusSpecificStuff::Ins) BusSpecificStuff::Ins->SetEnabled(false);
}

// Both offsets are added along world axes and are not turned by the stop's rotation. With the stop
// at x 10, extra 1 and a bus adjustment of 0.5, the bus lands at x 11.5.
void LevelsManager::PlaceBus(eng::Transform* stop, eng::Vec3 extra) {
    if (!stop || !player) return;
    const eng::Vec3 adjust =
        BusSelection ? BusSelection->Selected().CutSceneAdjustment : eng::Vec3(0);
    player->SetPositionAndRotation(stop->position() + extra + adjust, stop->rotation());
    // The body is given the same position as the transform, so physics does not work from the
    // place the bus had before.
    if (auto* rb = busRb.Get()) rb->MovePosition(player->position());
}

// Opens the doors and restores normal time before looking at the stop, so both happen even when no
// valid stop is found. In that case the door button also stays visible, since it is hidden last.
void LevelsManager::BTNDoor1() {
    if (player)
        if (auto* doors = player->gameObject()->GetComponentInChildren<eng::Animator>())
            doors->Play("Open_Both_Door");
    eng::Time::SetTimeScale(1);
    AllLevels& e = Current();
    if (currentBusStop < 0 || currentBusStop >= static_cast<int>(e.busStops1.size())) return;
    BusStop1* stop = e.busStops1[static_cast<size_t>(currentBusStop)].Get();
    if (!stop) return;
    if (auto* marker = stop->gameObject()->GetComponentInChildren<RectangleDisabler>(true))
        marker->gameObject()->SetActive(false);
    PlaceBus(stop->transform(), offset);
    if (auto* cs = cutscene.Get()) cs->gameObject()->SendMessage("PlayCamANimation");
    // At the last pick-up the drop-off is activated in advance: with three stops this happens at
    // index 2.
    if (currentBusStop + 1 == static_cast<int>(e.busStops1.size()))
        SetShown(ObjectOf(e.busStops2), true);
    SetShown(ObjectOf(doorButton), false);
}

void LevelsManager::CheckIfThereArePassengersFromTerminal() {
    // Terminal passengers ride only on levels that begin at a terminal.
    if (!Current().IsTerminalPresent) return;
    ArePassengersPresent = true;
    std::vector<eng::Ref<TerminalRider>> riders;
    if (eng::GameObject* seats = eng::FindObject("SeatingPositions"))
        for (TerminalRider* r : seats->GetComponentsInChildren<TerminalRider>(true))
            riders.push_back(r);
    // Must be read before the list is moved into the routine, which leaves it unusable here. An
    // empty list gives null, yet the routine still runs and reports the departure.
    FirstPassenger = riders.empty() ? nullptr : riders.front();
    StartRoutine(IEPassengersLeave(std::move(riders), _passengerLeaveDelay));
}

// The riders are taken by value so that the list lives in the routine itself, across its waits,
// after the caller has returned.
eng::Routine LevelsManager::IEPassengersLeave(std::vector<eng::Ref<TerminalRider>> riders,
                                              float delay) {
    co_await eng::WaitForSeconds{delay};
    // Level 1's crowd keeps its own pace; elsewhere they hurry off so the stop is not held long.
    const float speed = levelDataContainer && levelDataContainer->selectedLevel == 0 ? 0 : 3.5f;
    for (auto& rider : riders) {
        if (!rider) continue;
        rider->LeaveTheBus(speed);
        // One at a time through the door; a passenger gone from the scene no longer blocks it.
        while (rider && rider->gameObject()->activeInHierarchy() && !rider->CrossedTheDoor())
            co_await eng::NextFrame{};
    }
    // With nobody aboard (the crowd never boarded) the stop must not wait for ever.
    ArePassengersDeparted = true;
}

// Closes the current stop, then chooses the next target. Returns true only while pick-ups remain:
// with three stops, index 1 becomes 2 and gives true; at 2 the index stays, the target is the
// departure point or the drop-off, and the result is false.
bool LevelsManager::IsNextStop1or2() {
    AllLevels& e = Current();
    if (currentBusStop >= 0 && currentBusStop < static_cast<int>(e.busStops1.size()))
        if (BusStop1* s = e.busStops1[static_cast<size_t>(currentBusStop)].Get()) {
            if (auto* box = s->gameObject()->GetComponent<eng::BoxCollider>())
                box->SetEnabled(false);
            s->gameObject()->SendMessage("DisableNavigationMarker");
            // The served stop's bay is no longer a place to stop.
            if (eng::Transform* bay = s->transform()->Find("Bay"))
                bay->gameObject()->SetActive(false);
        }
    eng::Transform* target = nullptr;
    bool another = false;
    // The size is cast to int before subtracting, so an empty list gives -1 instead of wrapping to
    // a huge unsigned number.
    if (currentBusStop < static_cast<int>(e.busStops1.size()) - 1) {
        ++currentBusStop;
        if (BusStop1* next = e.busStops1[static_cast<size_t>(currentBusStop)].Get()) {
            next->gameObject()->SetActive(true);
            target = next->transform();
        }
        another = true;
    } else if (e.SkipLastStop) {
        if (e.DeparturePointNearestToRoad) {
            e.DeparturePointNearestToRoad->gameObject()->SetActive(true);
            target = e.DeparturePointNearestToRoad.Get();
        }
    } else if (BusStop2* drop = e.busStops2.Get()) {
        drop->gameObject()->SetActive(true);
        target = drop->transform();
    }
    DrawPath(target);
    return another;
}

// Uses the index as it stands, so it belongs after IsNextStop1or2 has advanced it.
void LevelsManager::ActivateNextPedestriansParent() {
    AllLevels& e = Current();
    if (currentBusStop >= 0 && currentBusStop < static_cast<int>(e.pedestriansParent.size()))
        SetShown(e.pedestriansParent[static_cast<size_t>(currentBusStop)].Get(), true);
    NextPedestiansLocations();
}

void LevelsManager::ActivatePreviousPedestrians() {
    StartRoutine(IEActivatePreviousPedestrians());
}

// Works on the group one index below currentBusStop, and ends at once at index 0. The whole group
// is hidden, then shown one by one: four passengers appear at 0, 2, 4 and 6 seconds.
eng::Routine LevelsManager::IEActivatePreviousPedestrians() {
    AllLevels& e = Current();
    const int previous = currentBusStop - 1;
    if (previous < 0 || previous >= static_cast<int>(e.pedestrianManager.size())) co_return;
    // A copy, so the waits below do not depend on the level entry staying unchanged.
    std::vector<eng::Ref<eng::GameObject>> group =
        e.pedestrianManager[static_cast<size_t>(previous)].pedestrians;
    for (auto& p : group) SetShown(p.Get(), false);
    for (size_t i = 0; i < group.size(); ++i) {
        if (i > 0) co_await eng::WaitForSeconds{2};
        SetShown(group[i].Get(), true);
    }
}

void LevelsManager::AgentOnBus() {
    if (!pathRenderer || !pathRenderer->routeAgent || !player) return;
    pathRenderer->routeAgent->Warp(player->position());
}

// Replaces the pick-up handlers on the shared button with the drop-off one. Only the timer's panel
// is hidden; allowTimer is untouched, so IETimer goes on counting.
void LevelsManager::BusStop2Trigger() {
    busStopType = 2;
    SetShown(ObjectOf(doorButton), true);
    if (auto* door = doorButton.Get()) {
        door->onClick.RemoveAllListeners();
        door->onClick.AddListener([this] { BTNDoor2(); });
    }
    SetShown(TimerPanel(), false);
}

void LevelsManager::BTNDoor2() {
    BusStop2* stop = Current().busStops2.Get();
    if (!stop) return;
    if (auto* marker = stop->gameObject()->GetComponentInChildren<RectangleDisabler>(true))
        marker->gameObject()->SetActive(false);
    PlaceBus(stop->transform(), offset2);
    if (auto* cs = cutscene.Get()) cs->gameObject()->SendMessage("FinalCamAnimation");
}

void LevelsManager::BTNDoor() {
    SetShown(elementContainer.Get(), true);
    if (auto* rb = busRb.Get()) rb->SetKinematic(false);
    SetShown(ObjectOf(doorButton), false);
    if (BusSpecificStuff::Ins) BusSpecificStuff::Ins->SetEnabled(true);
}

// The navigation root is moved with the bus so that both start from the same pose. An invalid
// level or a missing spawn point leaves both where they are.
void LevelsManager::SpawnPosition(int level) {
    if (level < 0 || level >= static_cast<int>(allLevels.size())) return;
    eng::Transform* spawn = allLevels[static_cast<size_t>(level)].spawnPoint.Get();
    if (!spawn) return;
    if (player) player->SetPositionAndRotation(spawn->position(), spawn->rotation());
    if (navigationRoot)
        navigationRoot->SetPositionAndRotation(spawn->position(), spawn->rotation());
}

void LevelsManager::TurnOffAllTerminals() {
    for (auto& t : terminalCutSceneBases) SetShown(t.Get(), false);
}

void LevelsManager::BTNRayCastTargetToggle(bool on) {
    for (auto& b : disableThese)
        if (b)
            if (auto* img = b->gameObject()->GetComponent<eng::Image>()) img->raycastTarget = on;
}

void LevelsManager::BusRBFalse() {
    if (auto* rb = busRb.Get()) rb->SetKinematic(false);
}

eng::GameObject* LevelsManager::TimerPanel() const {
    // The level controller holds the timer's panel (the pill the label sits in); hiding only
    // the label would leave an empty pill on the HUD.
    if (GameManager::ins)
        if (eng::GameObject* panel = GameManager::ins->timer.Get()) return panel;
    return ObjectOf(timerText);
}

// Call once per play: each call starts another routine from 0 and does not stop an earlier one.
// allowTimer is set first so that the routine shows 00:00 on its first pass.
void LevelsManager::StartTimer(int /*level*/) {
    SetShown(TimerPanel(), true);
    allowTimer = true;
    StartRoutine(IETimer(0));
}

eng::Routine LevelsManager::IETimer(int count) {
    for (;;) {
        if (allowTimer) {
            if (timerText) timerText->text = FormatTimer(count);
            co_await eng::WaitForSeconds{1};
            co_await eng::NextFrame{};
            ++count;
            totalSecondsElapsed = count;
        }
        // This wait also runs while allowTimer is false. Without it the endless loop would never
        // yield and the game would hang.
        co_await eng::NextFrame{};
    }
}
