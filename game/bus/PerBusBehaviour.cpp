/*
 * Runs the moving parts of a bus body: doors, seats, hands and visual wheels. Awake publishes the
 * body as Ins and exposes its operations by name; Start then finds the wheel colliders, and Update
 * turns the visual wheels after them each frame. Disabling the behaviour freezes the wheels while
 * the exposed calls stay registered.
 */
#include "game/bus/PerBusBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"

BusSpecificStuff* BusSpecificStuff::Ins = nullptr;

namespace {

// Searches by name across the scene, since the colliders belong to the vehicle root and not to
// this body. Null if the object or its collider is missing.
eng::WheelCollider* WheelNamed(const char* name) {
    eng::GameObject* go = eng::FindObject(name);
    return go ? go->GetComponent<eng::WheelCollider>() : nullptr;
}

}  // namespace

void BusSpecificStuff::Awake() {
    Ins = this;
    // The level code reaches these through the body's name when it cannot name this type.
    Expose("OpenDoor", [this] { OpenDoor(); });
    Expose("CloseDoor", [this] { CloseDoor(); });
    Expose("DisableAllSeats", [this] { DisableAllSeats(); });
    Expose("ResetWheelRotation", [this] { ResetWheelRotation(); });
    // A stop holds the visual wheels still by switching this behaviour off and on.
    Expose("DisableBusSpecificStuff", [this] { SetEnabled(false); });
    Expose("EnableBusSpecificStuff", [this] { SetEnabled(true); });
}

void BusSpecificStuff::Start() {
    BusAnimator = gameObject()->GetComponent<eng::Animator>();
    // Guarantees that slots 0 and 1 exist before they are assigned.
    if (wheelColliders.size() < 2) wheelColliders.resize(2);
    wheelColliders[0] = WheelNamed("Wheel_FL");
    wheelColliders[1] = WheelNamed("Wheel_BR");
    // Counted once here, so wheels have to be listed before the body starts.
    moreThan4Wheels = wheels.size() > 4;
    for (auto& hand : hands)
        if (hand) hand->SetActive(false);
}

void BusSpecificStuff::Update() {
    eng::WheelCollider* front = wheelColliders.size() > 0 ? wheelColliders[0].Get() : nullptr;
    eng::WheelCollider* back = wheelColliders.size() > 1 ? wheelColliders[1].Get() : nullptr;
    // No wheel turns unless both colliders and at least four wheel entries are there.
    if (!front || !back || wheels.size() < 4) return;
    front->GetWorldPose(_wheelPositionFront, _wheelRotationFront);
    back->GetWorldPose(_wheelPositionBack, _wheelRotationBack);
    eng::Transform* w[6] = {};
    // At most six wheels are read; slots without one stay null, which the extra-axle loop checks.
    for (size_t i = 0; i < wheels.size() && i < 6; ++i) w[i] = wheels[i].Get();
    if (!w[0] || !w[1] || !w[2] || !w[3]) return;
    w[0]->SetRotation(_wheelRotationFront);
    // One collider serves each axle, so the front pair always shows the same steering and spin.
    w[1]->SetRotation(w[0]->rotation());
    // The rear wheels trail the collider a little, which hides the raycast wheel's jitter.
    w[2]->SetRotation(eng::math::Slerp(w[2]->rotation(), _wheelRotationBack,
                                       _speedBack * eng::Time::deltaTime()));
    w[3]->SetRotation(w[2]->rotation());
    if (!moreThan4Wheels) return;
    for (int i = 4; i < 6; ++i)
        if (w[i]) w[i]->SetRotation(w[2]->rotation());
}

void BusSpecificStuff::OpenDoor() {
    if (eng::Animator* a = BusAnimator.Get()) a->Play("Open_Both_Door");
}

void BusSpecificStuff::CloseDoor() {
    if (eng::Animator* a = BusAnimator.Get()) a->Play("Close_Both_Door");
}

void BusSpecificStuff::DisableAllSeats() {
    for (auto& seat : seats)
        if (seat) seat->SetActive(false);
}

// Lines the wheels up with the body. This lasts only while the behaviour is disabled, because
// Update turns them after the colliders again.
void BusSpecificStuff::ResetWheelRotation() {
    _wheelPositionFront = _wheelPositionBack = eng::Vec3(0);
    _wheelRotationFront = _wheelRotationBack = eng::math::Identity();
    const eng::Quat body = transform()->rotation();
    for (auto& wheel : wheels) {
        if (!wheel) continue;
        wheel->SetLocalEulerAngles(eng::Vec3(0));
        wheel->SetRotation(body);
    }
}

void BusSpecificStuff::OnDestroy() {
    // A newer body may already have taken Ins, so only its current owner clears it.
    if (Ins == this) Ins = nullptr;
}
