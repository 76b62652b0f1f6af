/*
 * Turns the bus's physics contacts into crash sounds and damage events. Solid contacts are sorted
 * by tag in OnCollisionEnter, pedestrians arrive through OnTriggerEnter, and both share Speed()
 * and the two allow flags. A damaging hit clears its own flag and schedules the reset that sets it
 * again.
 */
#include "game/road/CollisionsManager.h"

#include "engine/log/Log.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Layers.h"

namespace {
// Below these speeds a touch is a scrape, not a crash.
constexpr float kEnvHitSpeed = 2;
constexpr float kPedestrianHitSpeed = 1;
// A flat amount whatever the speed: half of the 100-point bar.
constexpr float kPedestrianDamage = 50;
}  // namespace

float CollisionsManager::Speed() const {
    // Contacts arrive after the solver has stopped the bus; the speed it hit with is the one
    // from before the step.
    const eng::Rigidbody* body = rb.Get();
    // Without a body the speed is 0, which is under both thresholds, so no hit does damage.
    return body ? glm::length(body->velocityBeforeStep()) : 0.0f;
}

void CollisionsManager::Start() {
    if (effectsSource.Get()) return;
    if (eng::GameObject* effects = gameObject()->scene()->Find("Effects"))
        effectsSource = effects->GetComponent<eng::AudioSource>();
}

void CollisionsManager::OnCollisionEnter(const eng::Collision& collision) {
    eng::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("AI")) {
        PlayCollisionSound();
        return;
    }
    if (!other->CompareTag(tags::Env)) return;
    // Both flags must be set, so a bus that has just hit a pedestrian takes no environment damage
    // until that cool-down ends, and the reverse.
    if (!allow_Env_Collision || !allow_Pedestrian_Collision || Speed() < kEnvHitSpeed) return;
    Invoke([this] { ResetEnvAllowCollisions(); }, resetEnvCollisionTime);
    allow_Env_Collision = false;
    eng::log::Info("collisions: {} hit {} at {:.1f} m/s", gameObject()->name(), other->name(),
                   Speed());
    // Damage grows with the closing speed: 8 m/s costs 8 points at an adjuster of 1 and 4 points
    // at 2. The adjuster must not be zero.
    OnEnvCollision.Raise(glm::length(collision.relativeVelocity) / envCollisionAdjuster);
    PlayCollisionSound();
}

void CollisionsManager::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject* go = other.gameObject();
    if (!go || !go->CompareTag("Pedestrian")) return;
    if (!allow_Env_Collision || !allow_Pedestrian_Collision || Speed() < kPedestrianHitSpeed)
        return;
    Invoke([this] { ResetPedestiransAllowCollisions(); }, resetPedestriansCollisionTime);
    allow_Pedestrian_Collision = false;
    eng::log::Info("collisions: {} hit a pedestrian at {:.1f} m/s", gameObject()->name(), Speed());
    OnPedestrianCollision.Raise(kPedestrianDamage);
}

void CollisionsManager::PlayCollisionSound() {
    eng::AudioSource* source = effectsSource.Get();
    if (!source || !CollisionSound) return;
    // Volume follows speed within limits: 5 m/s plays at 0.5, 10 m/s and above at full, and
    // anything under 2.5 m/s at 0.25, so a slow touch is still heard.
    source->PlayOneShot(CollisionSound, std::clamp(Speed() / 10.0f, 0.25f, 1.0f));
}
