#include "game/level/BusStops.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/AllLevels.h"
#include "game/core/BusHealth.h"
#include "game/level/GameManager.h"
#include "game/level/LevelsManager.h"

namespace {

bool IsPlayer(eng::Collider& other) {
    return other.gameObject() && other.gameObject()->CompareTag("Player");
}

/// The bus in the trigger has pulled up in the stop's bay (and the stop has not reacted yet).
template <class Stop>
bool BusPulledUp(const Stop& stop, eng::Collider& other) {
    if (stop.rb || !IsPlayer(other)) return false;
    eng::Rigidbody* body = other.attachedRigidbody();
    if (!body) return false;
    return stop.PulledUp(*stop.transform(), *body->transform(), glm::length(body->velocity()));
}

/// Stops the bus dead and remembers it: a stop reacts to its first arrival only.
bool TakeBus(eng::Ref<eng::Rigidbody>& rb) {
    LevelsManager* route = LevelsManager::ins;
    if (rb || !route) return false;
    rb = route->busRb;
    if (auto* body = rb.Get()) {
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
    }
    return true;
}

void PressDoor() {
    // The stop presses the door button itself, so the door opens without a touch.
    LevelsManager* route = LevelsManager::ins;
    if (!route || !route->gameObject()->activeInHierarchy() || !route->doorButton) return;
    route->doorButton->gameObject()->SetActive(true);
    route->doorButton->onClick.Invoke();
}

}  // namespace

bool StopBay::PulledUp(const eng::Transform& stop, const eng::Transform& bus, float speed) const {
    const eng::Vec3 local = stop.InverseTransformPoint(bus.position());
    if (speed > kStandingSpeed) return false;
    if (std::fabs(local.x) > kAcross || std::fabs(local.z) > kAlong) return false;
    // Lined up with the lane (within about 35 degrees), not across it. A bus that came the
    // other way along the stop's lane counts too: the stop turns it round as it places it.
    return std::fabs(glm::dot(stop.forward(), bus.forward())) > 0.82f;
}

void BusStop1::OnTriggerStay(eng::Collider& other) {
    if (!BusPulledUp(*this, other) || !TakeBus(rb)) return;
    LevelsManager::busStop1Trigger.Raise();
    PressDoor();
}

void BusStop2::OnTriggerStay(eng::Collider& other) {
    if (!BusPulledUp(*this, other) || !TakeBus(rb)) return;
    if (LevelsManager::busStop2Trigger.SubscriberCount() > 0)
        LevelsManager::busStop2Trigger.Raise();
    else
        eng::log::Info("LevelsManager.busStop2Trigger = null");
    PressDoor();
}

void RectangleDisabler::OnTriggerEnter(eng::Collider& other) {
    // The bus is the object that carries its health logic (its root, or the body's rigid body).
    eng::GameObject* go = other.gameObject();
    const bool bus =
        go && (go->GetComponent<BusHealthReadout>() ||
               (other.attachedRigidbody() &&
                other.attachedRigidbody()->gameObject()->GetComponent<BusHealthReadout>()));
    if (bus) gameObject()->SetActive(false);
}

void DoorManager::BTNDoor1() {
    LevelsManager* route = LevelsManager::ins;
    if (!route) return;
    AllLevels& e = route->Current();
    if (!e.busStops1.empty() && e.busStops1[0]) e.busStops1[0]->gameObject()->SetActive(false);
    if (e.busStops2) e.busStops2->gameObject()->SetActive(true);
    if (route->doorButton) route->doorButton->gameObject()->SetActive(false);
    if (auto* rb = route->busRb.Get()) rb->SetKinematic(false);
}

void DoorManager::BTNDoor2() {
    if (GameManager::ins) GameManager::ins->LevelCompeleted();
}
