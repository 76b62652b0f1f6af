/*
 * Walks a passenger along a list of waypoints and then hides it. Start gathers the list and Update
 * follows it, moving on by at most one waypoint per frame.
 */
#include "game/terminal/DepartureBusToTerminal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// Collects depth first, parents before their children. An inactive child is skipped together with
// everything below it.
void ActiveBelow(eng::Transform* t, std::vector<eng::Ref<eng::Transform>>& out) {
    for (eng::Transform* child : t->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        out.push_back(child);
        ActiveBelow(child, out);
    }
}

}  // namespace

void DepartureBusToTerminal::Start() {
    if (eng::GameObject* exit = eng::FindObject("BusStop2_WayPoints")) {
        wayPoints.push_back(exit->transform());
        ActiveBelow(exit->transform(), wayPoints);
    }
    const eng::Transform* seat = transform()->parent();
    // Passengers split between two end points by their parent's place among its siblings: index 3
    // gives child 1, index 4 gives child 0.
    const int parity = seat ? seat->GetSiblingIndex() % 2 : 0;
    if (eng::GameObject* ends = eng::FindObject("RandomWayPoints_BusStop2_Dept_Points"))
        if (eng::Transform* end = ends->transform()->GetChild(parity)) wayPoints.push_back(end);
    if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->Play("Walk");
}

void DepartureBusToTerminal::Update() {
    if (wayPoints.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    if (currentNode >= static_cast<int>(wayPoints.size()))
        currentNode = static_cast<int>(wayPoints.size()) - 1;
    eng::Transform* target = wayPoints[static_cast<size_t>(currentNode)].Get();
    // A waypoint that no longer exists is passed over without moving.
    if (target) {
        const eng::Vec3 here = transform()->position();
        const eng::Vec3 goal = target->position();
        const eng::Vec3 to = goal - here;
        const float distance = glm::length(to);
        const float step = speed * eng::Time::deltaTime();
        // Snapping to the goal within one step prevents overshoot, and also avoids dividing by a
        // zero distance.
        transform()->SetPosition(distance <= step ? goal : here + to / distance * step);
        const eng::Vec3 flat(to.x, 0, to.z);
        // A target straight above or below gives no heading, so the old rotation stays.
        if (glm::length2(flat) > 1e-8f) transform()->SetRotation(eng::math::LookRotation(flat));
        if (glm::distance(transform()->position(), goal) >= 0.2f) return;
    }
    if (currentNode + 1 < static_cast<int>(wayPoints.size())) {
        ++currentNode;
        return;
    }
    gameObject()->SetActive(false);
}
