/*
 * Runs one traffic light and fines the player bus for leaving the approach into the junction on
 * yellow or red. Start launches an endless routine that switches the lamps and records the current
 * light, and OnTriggerExit reads that record when a collider leaves the trigger. A fine goes to
 * the cash ledger and brings up a short notice.
 */
#include "game/road/MyTrafficLights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"

void MyTrafficLights::Start() {
    // The cycle must not begin on yellow: with neither previous flag set, yellow would have no
    // next light and would repeat.
    _trafficLight = TrafficLight::Green;
    StartRoutine(Cycle());
}

void MyTrafficLights::TrafficLightGOs(bool green, bool yellow, bool red) {
    if (auto* g = greenLight.Get()) g->SetActive(green);
    if (auto* y = yellowLight.Get()) y->SetActive(yellow);
    if (auto* r = redLight.Get()) r->SetActive(red);
}

void MyTrafficLights::PreviousLightsSettings(bool pG, bool pR) {
    previouslyGreen = pG;
    previouslyRed = pR;
}

// Yellow comes up twice per round, and the previous flags decide where it leads: to red after
// green, to green after red. With the default delays a round takes 6 + 2 + 6 + 2 = 16 seconds,
// plus a frame after each light.
eng::Routine MyTrafficLights::Cycle() {
    for (;;) {
        changedAt_ = eng::Time::time();
        switch (_trafficLight) {
            case TrafficLight::Red:
                TrafficLightGOs(false, false, true);
                co_await eng::WaitForSeconds{_redGreenDelay};
                _trafficLight = TrafficLight::Yellow;
                PreviousLightsSettings(false, true);
                break;
            case TrafficLight::Green:
                TrafficLightGOs(true, false, false);
                co_await eng::WaitForSeconds{_redGreenDelay};
                _trafficLight = TrafficLight::Yellow;
                PreviousLightsSettings(true, false);
                break;
            case TrafficLight::Yellow:
                TrafficLightGOs(false, true, false);
                co_await eng::WaitForSeconds{_yellowDelay};
                if (previouslyGreen)
                    _trafficLight = TrafficLight::Red;
                else if (previouslyRed)
                    _trafficLight = TrafficLight::Green;
                PreviousLightsSettings(false, false);
                break;
        }
        // Gives up a frame on each pass, so the endless loop cannot hold up the game even if the
        // delays were zero.
        co_await eng::NextFrame{};
    }
}

bool MyTrafficLights::IntoJunction(const eng::Collider& bus) const {
    const eng::Rigidbody* body = bus.attachedRigidbody();
    const eng::Transform* t = body ? body->transform() : bus.transform();
    eng::Vec3 heading = body ? body->velocity() : eng::Vec3(0);
    // Below 0.2 m/s the velocity gives no reliable direction, so the way the bus faces is used
    // instead.
    if (glm::length(heading) < 0.2f) heading = t->forward();
    // With the light's forward at (0, 0, 1), a velocity of (3, 0, 4) gives 4 and counts as
    // entering; (0, 0, -2) gives -2 and does not.
    return glm::dot(heading, transform()->forward()) > 0;
}

void MyTrafficLights::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->CompareTag(tags::Player)) return;
    if (_trafficLight == TrafficLight::Green || !IntoJunction(other)) return;
    if (CashManager::ins) CashManager::ins->FinePenalty(_trafficFine);
    if (fineNotice) {
        // Stops the earlier timer first, or it would hide the new notice too soon.
        StopRoutine(notice_);
        notice_ = StartRoutine(ShowNotice());
    }
}

eng::Routine MyTrafficLights::ShowNotice() {
    fineNotice->SetActive(true);
    co_await eng::WaitForSecondsRealtime{2.5f};
    // Checked again because the notice object may have been destroyed during the wait.
    if (fineNotice) fineNotice->SetActive(false);
    notice_ = {};
}
