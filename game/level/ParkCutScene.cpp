/*
 * Plays the closing shot when the bus parks. The trigger freezes the body and activates the
 * timeline object, whose camera circles the bus until the duration is over; End then hands back
 * physics, camera and screens.
 */
#include "game/level/ParkCutScene.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/road/HealthManager.h"

// Only a collider whose own object holds a HealthManager counts, so other traffic through the
// trigger is ignored.
void ParkCutScene::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject* go = other.gameObject();
    if (!go || !go->GetComponent<HealthManager>()) return;
    if (timeLineParent) timeLineParent->SetActive(true);
    if (eng::GameObject* route = levelManager.Get()) eng::Destroy(route);
    if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(true);
}

void ParkTimeline::OnEnable() {
    elapsed_ = 0;
    if (chaseCamera) chaseCamera->SetActive(false);
    if (screens) screens->SetActive(false);
    // Places the camera at angle 0 immediately instead of waiting for the next update.
    Update();
}

void ParkTimeline::Update() {
    eng::Transform* target = bus.Get();
    eng::Transform* cam = orbitCamera.Get();
    if (target && cam) {
        // At 20 degrees per second, 3 seconds give 60 degrees. The turn is about the vertical
        // axis, so the height of 6 stays constant.
        const float angle = elapsed_ * degreesPerSecond;
        const eng::Vec3 centre = target->position();
        cam->SetPosition(centre + eng::math::Euler(0, angle, 0) * eng::Vec3(0, 6, -radius));
        cam->LookAt(centre + eng::Vec3(0, 1.5f, 0));
    }
    elapsed_ += eng::Time::deltaTime();
    if (elapsed_ >= duration) End();
}

void ParkTimeline::End() {
    if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(false);
    if (chaseCamera) chaseCamera->SetActive(true);
    if (screens) screens->SetActive(true);
    // Hiding the trigger keeps the shot from starting again once the bus can move.
    if (trigger) trigger->SetActive(false);
    gameObject()->SetActive(false);
}
