#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace eng

/// On the player bus: sorts its contacts. A traffic car only sounds a crash; the environment hit
/// at speed and a pedestrian met by the bus's trigger cost health, each with a cool-down that
/// also blocks the other kind.
class CollisionsManager : public eng::Behaviour {
public:
    /// Damage in points (100 = the whole bar).
    static inline eng::Event<float> OnPedestrianCollision;
    static inline eng::Event<float> OnEnvCollision;

    eng::Ref<eng::Rigidbody> rb;
    float envCollisionAdjuster = 1;
    bool allow_Env_Collision = true;
    float resetEnvCollisionTime = 1;
    bool allow_Pedestrian_Collision = true;
    float resetPedestriansCollisionTime = 1;
    std::shared_ptr<eng::AudioClip> CollisionSound;
    /// The scene's effects source ("Effects", under the sound hub, when none is set); the crash
    /// plays on it once.
    eng::Ref<eng::AudioSource> effectsSource;

    void ResetEnvAllowCollisions() { allow_Env_Collision = true; }
    void ResetPedestiransAllowCollisions() { allow_Pedestrian_Collision = true; }
    void PlayCollisionSound();

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    float Speed() const;
};
