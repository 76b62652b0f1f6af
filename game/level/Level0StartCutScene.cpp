/*
 * Runs the first level's intro as two cooperating behaviours. When the timeline is enabled it has
 * the cut scene place the bus, attach a self-drive and arm a timer; its Start hides the screens
 * later, so the order of the two calls matters. The timer and the CutSceneEnded event both lead to
 * EndIntroCutScene, which undoes that set-up and switches its own object off.
 */
#include "game/level/Level0StartCutScene.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/NewCutScenesSpawnner.h"
#include "game/level/TicketScreen.h"
#include "packages/vehicle/SelfDrive.h"
#include "packages/vehicle/Waypoints.h"

void Level0StartCutScene::OnEnable() {
    NewCutScenesSpawnner::CutSceneEnded.Subscribe(this, &Level0StartCutScene::EndIntroCutScene);
}

void Level0StartCutScene::OnDisable() {
    NewCutScenesSpawnner::CutSceneEnded.Unsubscribe(this, &Level0StartCutScene::EndIntroCutScene);
}

void Level0StartCutScene::SetPositionAndRotation(eng::Transform& place) {
    eng::GameObject* bus = _player.Get();
    if (!bus) return;
    bus->transform()->SetLocalPosition(place.position());
    bus->transform()->SetRotation(place.rotation());
    // Motion left over from before would otherwise carry the bus away from the place it has just
    // been given.
    if (auto* rb = bus->GetComponent<eng::Rigidbody>()) {
        rb->SetVelocity(eng::Vec3(0));
        rb->SetAngularVelocity(eng::Vec3(0));
    }
}

void Level0StartCutScene::AddSelfDrive(pkg::vehicle::WaypointContainer& path) {
    eng::GameObject* bus = _player.Get();
    // A bus carries one self-drive at most: a second call while one is present changes nothing,
    // and the first path stays. The component keeps a pointer to the path, so the container must
    // outlive the drive.
    if (!bus || bus->GetComponent<pkg::vehicle::SelfDrive>()) return;
    auto* drive = bus->AddComponent<pkg::vehicle::SelfDrive>();
    drive->path = &path;
    drive->laps = 1;
    drive->targetSpeedKmh = 30;
}

void Level0StartCutScene::DisableAfterDelay(float seconds) {
    Invoke([this] { EndIntroCutScene(); }, seconds);
}

void Level0StartCutScene::EndIntroCutScene() {
    if (eng::GameObject* bus = _player.Get())
        if (auto* drive = bus->GetComponent<pkg::vehicle::SelfDrive>()) {
            // Off at once, so the controls are the player's this frame, and gone at the frame's
            // end.
            drive->SetEnabled(false);
            eng::Destroy(drive);
        }
    if (TicketScreen* ticket = ticketScreen.Get()) ticket->SetVolume();
    if (_topULManager) _topULManager->SetActive(true);
    for (auto& o : objectsToEnable)
        if (o) o->SetActive(true);
    if (eng::GameObject* cam = eng::FindWithTag("MainCamera"))
        if (auto* c = cam->GetComponent<eng::Camera>()) c->farClipPlane = 350;
    // After a skip the timer is still pending, and it would run the hand-back a second time.
    CancelInvoke();
    gameObject()->SetActive(false);
}

void Level0IntroTimeline::OnEnable() {
    Level0StartCutScene* intro = cutScene.Get();
    if (!intro) return;
    if (eng::Transform* place = startPlace.Get()) intro->SetPositionAndRotation(*place);
    if (pkg::vehicle::WaypointContainer* p = path.Get()) intro->AddSelfDrive(*p);
    intro->DisableAfterDelay(duration);
}

void Level0IntroTimeline::OnDisable() {
    if (skipButtonCanvas) skipButtonCanvas->SetActive(false);
}

void Level0IntroTimeline::Start() {
    // After the start button's own handlers, which put the level's screens in place.
    Level0StartCutScene* intro = cutScene.Get();
    // Without a cut scene nothing would bring the screens back, so they are left showing.
    if (!intro) return;
    if (intro->_topULManager) intro->_topULManager->SetActive(false);
    for (auto& o : intro->objectsToEnable)
        if (o) o->SetActive(false);
    if (skipButtonCanvas) skipButtonCanvas->SetActive(true);
}
