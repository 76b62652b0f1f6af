#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pkg::vehicle {
class ChaseCamera;
class VehicleController;
}  // namespace pkg::vehicle

/// The chase camera's two rotation damping presets: loose while reversing, so the view does not
/// swing round behind a bus backing into a turn, and the normal one for driving forward. With
/// `bus` set it picks the preset itself from the bus's drive direction.
class CameraManager : public eng::Behaviour {
public:
    eng::Ref<pkg::vehicle::ChaseCamera> chaseCamera;
    eng::Ref<pkg::vehicle::VehicleController> bus;
    float _reverseDamping = 0.3f;
    float _originaldamping = 0.85f;

    void NormalCameraSequnce();
    void ReverseCameraSequence();

    void Update() override;

private:
    bool reversing_ = false;
};
