#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

/// A trigger by the city park: when the bus drives in, the park cut-scene starts, the route
/// control of this play ends (its object is destroyed) and the bus is held still (kinematic).
class ParkCutScene : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> levelManager;
    eng::Ref<eng::GameObject> timeLineParent;
    eng::Ref<eng::Rigidbody> rb;

    void OnTriggerEnter(eng::Collider& other) override;
};

/// The park cut-scene's own content: a camera circling the parked bus for `duration` seconds,
/// after which the bus is released (no longer kinematic), the chase camera and screens return
/// and the cut-scene hides.
class ParkTimeline : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> bus;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::GameObject> chaseCamera;
    eng::Ref<eng::GameObject> screens;
    eng::Ref<eng::Transform> orbitCamera;
    /// The park's trigger: it goes once the cut-scene has played, so it plays once a drive.
    eng::Ref<eng::GameObject> trigger;
    float duration = 6;
    float radius = 16;
    float degreesPerSecond = 40;

    void OnEnable() override;
    void Update() override;

private:
    void End();
    float elapsed_ = 0;
};
