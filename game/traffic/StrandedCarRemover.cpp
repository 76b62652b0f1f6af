/*
 * Adds up physics-step time for a car lying over or standing still, and switches the car off past
 * either limit.
 */
#include "game/traffic/StrandedCarRemover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/AIDriver.h"

// Cars are reused, so old counts must not carry over.
void StrandedCarRemover::OnEnable() {
    overturned_ = 0;
    stuck_ = 0;
}

void StrandedCarRemover::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    const auto* body = gameObject()->GetComponent<eng::Rigidbody>();
    // Sliding out of view the car is placed, not driven: neither test applies.
    if (!body || body->isKinematic()) {
        overturned_ = stuck_ = 0;
        return;
    }
    // An up.y below 0.5 means tilted more than 60 degrees; righting itself clears the count.
    overturned_ = transform()->up().y < 0.5f ? overturned_ + dt : 0;
    const auto* driver = gameObject()->GetComponent<pkg::vehicle::AIDriver>();
    const bool driving = driver && driver->isActiveAndEnabled() && !driver->obstacleAhead();
    stuck_ = driving && glm::length(body->velocity()) < 0.3f ? stuck_ + dt : 0;
    if (overturned_ > overturnedSeconds || stuck_ > stuckSeconds) gameObject()->SetActive(false);
}
