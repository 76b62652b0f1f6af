#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Material;
class WheelCollider;
}  // namespace eng

/// Every bus body is named this in the scene, so code below the bus folder can reach it by name
/// (and the operations it exposes to SendMessage) without knowing this type.
inline constexpr const char* kBusBodyName = "Bus Body";

/// Lives on the root of every bus body: the door animator, the seats passengers sit on, the
/// first-person hands, where a passenger without a seat goes, and the visual wheels that follow
/// the root's wheel colliders. The body that woke last is `Ins`.
class BusSpecificStuff : public eng::Behaviour {
public:
    static BusSpecificStuff* Ins;

    std::shared_ptr<eng::Material> GlassMaterial;
    eng::Ref<eng::Animator> BusAnimator;
    /// [0] front left, [1] front right, [2] and [3] rear, [4] and [5] the extra rear axle.
    std::vector<eng::Ref<eng::Transform>> wheels;
    /// [0] follows "Wheel_FL", [1] "Wheel_BR"; found when the body starts.
    std::vector<eng::Ref<eng::WheelCollider>> wheelColliders{2};
    float _speedBack = 8.5f;
    bool moreThan4Wheels = false;
    eng::Quat _wheelRotationFront{1, 0, 0, 0}, _wheelRotationBack{1, 0, 0, 0};
    eng::Vec3 _wheelPositionFront{0}, _wheelPositionBack{0};
    std::vector<eng::Ref<eng::GameObject>> seats;
    std::vector<eng::Ref<eng::GameObject>> hands;
    eng::Ref<eng::Transform> BusFullBack;
    eng::Ref<eng::GameObject> FlareParent;
    eng::Ref<eng::Transform> FrontWayPoints, BackWayPoints;
    std::vector<eng::Ref<eng::Transform>> FrontWayPointsChilds, BackWayPointsChilds;

    void OpenDoor();
    void CloseDoor();
    void DisableAllSeats();
    void ResetWheelRotation();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
