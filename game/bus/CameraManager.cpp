/*
 * Compares the bus's drive direction with the last one seen each frame and, when reversing starts
 * or ends, writes the matching damping into the chase camera.
 */
#include "game/bus/CameraManager.h"

#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"

void CameraManager::NormalCameraSequnce() {
    if (auto* cam = chaseCamera.Get()) cam->rotationDamping = _originaldamping;
}

void CameraManager::ReverseCameraSequence() {
    if (auto* cam = chaseCamera.Get()) cam->rotationDamping = _reverseDamping;
}

void CameraManager::Update() {
    const auto* vc = bus.Get();
    if (!vc) return;
    const bool reversing = vc->direction() == pkg::vehicle::DriveDirection::Reverse;
    // The flag starts false, so Update writes no damping until the bus first reverses.
    if (reversing == reversing_) return;
    reversing_ = reversing;
    if (reversing)
        ReverseCameraSequence();
    else
        NormalCameraSequnce();
}
