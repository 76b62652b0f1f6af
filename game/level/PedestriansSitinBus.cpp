#include "game/level/PedestriansSitinBus.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/level/BusStops.h"
#include "game/level/CutScene.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"

namespace {

/// The object and every active object under it, parents first, in hierarchy order.
void Collect(eng::Transform* t, bool includeSelf, bool activeOnly,
             std::vector<eng::Ref<eng::Transform>>& out) {
    if (!t) return;
    if (activeOnly && !t->gameObject()->activeInHierarchy()) return;
    if (includeSelf) out.push_back(t);
    for (eng::Transform* child : t->children()) Collect(child, true, activeOnly, out);
}

eng::Transform* Named(std::string_view name) {
    eng::GameObject* go = eng::FindObject(name);
    return go ? go->transform() : nullptr;
}

}  // namespace

void PedestriansSitinBus::Awake() {
    // The stop cut-scene adds this to a whole group as boarding starts, in one frame. A level has
    // one route controller, one cut-scene and one bus body, and each is known without a search;
    // three searches of the whole scene per passenger made that frame a stall at every pick-up.
    // The searches stay for a scene put together without them.
    levelsManager =
        LevelsManager::ins ? LevelsManager::ins : eng::FindObjectOfType<LevelsManager>(true);
    if (LevelsManager* route = levelsManager.Get())
        _cutScene = dynamic_cast<CutScene*>(route->cutscene.Get());
    if (!_cutScene) _cutScene = eng::FindObjectOfType<CutScene>(true);
    customAllWheelCollider = BusSpecificStuff::Ins ? BusSpecificStuff::Ins
                                                   : eng::FindObjectOfType<BusSpecificStuff>(true);
    anim = gameObject()->GetComponent<eng::Animator>();
    siblingIndex = transform()->GetSiblingIndex();
    sitParameterHash = eng::Animator::StringToHash("Sit");
}

void PedestriansSitinBus::Start() {
    LevelsManager* route = levelsManager.Get();
    eng::Transform* parent = nullptr;
    if (route && route->currentLevel == 4 && GameManager::ins)
        parent = GameManager::ins->RandomWayPoints_BusStop2.Get();
    else
        parent = Named("RandomWayPoints_BusStop2");
    if (!parent) return;
    for (eng::Transform* child : parent->children()) busStop2RandomPoints.push_back(child);
}

void PedestriansSitinBus::OnEnable() {
    LevelsManager* route = levelsManager.Get();
    if (!route) return;
    if (anim) anim->Play("Walk");
    nodes.clear();
    wayPoints.clear();
    currentBusStop = route->currentBusStop;
    currentNode = 0;
    const bool leaving = passengarStatus == PassengarStatus::Boarded;
    if (route->busStopType == 1) {
        // Only a boarding walk reopens the boarding: the previous group is shown one by one, 2 s
        // apart, and a leaver shown after the new group's last passenger sat would otherwise
        // leave the bus waiting at the stop for good.
        if (!leaving)
            if (CutScene* cs = _cutScene.Get()) cs->AreAllPassengersBoarded = false;
        if (leaving) {
            Collect(Named("BusStop2_WayPoints"), true, true, wayPoints);
        } else {
            AllLevels& e = route->Current();
            if (currentBusStop >= 0 && currentBusStop < static_cast<int>(e.busStops1.size()) &&
                e.busStops1[static_cast<size_t>(currentBusStop)]) {
                eng::Transform* stopParent =
                    e.busStops1[static_cast<size_t>(currentBusStop)]->transform()->parent();
                if (eng::Transform* points = stopParent ? stopParent->Find("WayPoints") : nullptr)
                    Collect(points, false, true, wayPoints);
            }
            Collect(Named("BusStop1_WayPoints"), false, true, wayPoints);
        }
    } else {
        Collect(Named("BusStop2_WayPoints"), false, false, wayPoints);
        if (!wayPoints.empty() && wayPoints.front())
            transform()->SetPosition(wayPoints.front()->position());
        if (!busStop2RandomPoints.empty())
            wayPoints.push_back(busStop2RandomPoints[static_cast<size_t>(siblingIndex % 2) %
                                                     busStop2RandomPoints.size()]);
    }
    nodes.insert(nodes.end(), wayPoints.begin(), wayPoints.end());
    busStopType = route->busStopType;
    if (busStopType == 1 && leaving) {
        // Out of its seat and back with its group, so it no longer rides with the bus.
        if (_previousParent) transform()->SetParent(_previousParent.Get(), true);
        if (!nodes.empty() && nodes[0]) transform()->SetPosition(nodes[0]->position());
        if (eng::Transform* away =
                Named("RandomDepartureWayPoints" + std::to_string(currentBusStop)))
            if (eng::Transform* point = away->GetChild(siblingIndex % 2)) nodes.push_back(point);
        speed = 2.5f;
    }
    _previousParent = transform()->parent();
    if (BusSpecificStuff* bus = customAllWheelCollider.Get())
        for (size_t i = 0; i < 4 && i < bus->seats.size(); ++i)
            _seatsInBus[i] = bus->seats[i] ? bus->seats[i]->transform() : nullptr;
    if (passengarStatus == PassengarStatus::Not_Boarded && siblingIndex >= 0 && siblingIndex < 4 &&
        _seatsInBus[static_cast<size_t>(siblingIndex)])
        nodes.push_back(_seatsInBus[static_cast<size_t>(siblingIndex)]);
}

void PedestriansSitinBus::Update() {
    if (nodes.empty()) {
        SetEnabled(false);
        return;
    }
    eng::Transform* target = nodes[static_cast<size_t>(currentNode)].Get();
    if (!target) {
        Arrive();
        return;
    }
    const eng::Vec3 here = transform()->position();
    const eng::Vec3 goal = target->position();
    const eng::Vec3 to = goal - here;
    const float distance = glm::length(to);
    const float step = speed * eng::Time::deltaTime();
    transform()->SetPosition(distance <= step ? goal : here + to / distance * step);
    // Only the heading turns: a passenger stays upright on the bus steps.
    const eng::Vec3 flat(to.x, 0, to.z);
    if (glm::length2(flat) > 1e-6f) transform()->SetRotation(eng::math::LookRotation(flat));
    if (glm::distance(transform()->position(), goal) >= distanceTreshold) return;
    if (currentNode + 1 < static_cast<int>(nodes.size())) {
        ++currentNode;
        return;
    }
    Arrive();
}

void PedestriansSitinBus::Arrive() {
    if (busStopType == 1) {
        if (passengarStatus == PassengarStatus::Boarded)
            gameObject()->SetActive(false);
        else
            TakeSeat();
        passengarStatus = PassengarStatus::Boarded;
        SetEnabled(false);
        return;
    }
    SetEnabled(false);
    gameObject()->SetActive(false);
}

void PedestriansSitinBus::TakeSeat() {
    eng::Transform* seat = siblingIndex >= 0 && siblingIndex < 4
                               ? _seatsInBus[static_cast<size_t>(siblingIndex)].Get()
                               : nullptr;
    if (seat) {
        transform()->SetParent(seat, false);
        transform()->SetLocalPosition(eng::Vec3(0));
        transform()->SetLocalRotation(eng::math::Identity());
    }
    if (anim) anim->SetTrigger(sitParameterHash);
    if (siblingIndex > 2)
        if (CutScene* cs = _cutScene.Get()) cs->AreAllPassengersBoarded = true;
}
