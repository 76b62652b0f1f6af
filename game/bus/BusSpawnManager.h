#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bus/BusGlassSettings.h"
#include "game/bus/IndicatorLight.h"

namespace eng {
class BoxCollider;
class Camera;
}  // namespace eng
namespace pkg::vehicle {
class ChaseCamera;
class VehicleController;
}  // namespace pkg::vehicle
class BusSelection;
class DriverSelection;

/// Puts the bus the player chose into the player bus root and fits the root to it (colliders,
/// driver, steering wheel, lamps, first-person camera, chase camera, how it drives), and serves
/// the head-light, indicator, hazard and first-person buttons. Every reference is wired by the
/// scene builder; a missing one skips its step.
class BusSpawnManager : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> _mainBus;
    eng::Ref<eng::BoxCollider> _mainCollider, _triggerCollider;
    BusSelection* _busSelection = nullptr;
    DriverSelection* _driverSelection = nullptr;
    eng::Ref<eng::Transform> _hoodCamPos;
    eng::Ref<eng::GameObject> _touchScreen;
    eng::Ref<pkg::vehicle::VehicleController> _vehicleController;
    eng::Ref<eng::Transform> frontLight1, frontLight2, backLight1, backLight2, breakLight1,
        breakLight2;
    IndicatorLight _leftIndicator, _rightIndicator;
    eng::Ref<eng::GameObject> _selectedDriverModel;
    bool _isDoubleIndicatorOn = false;
    std::vector<eng::Ref<eng::GameObject>> hands;
    bool UsingFirstPersonCam = false;
    BusGlassSettings _busGlassSettings;
    /// The chase camera that follows the bus, and the camera that looks from `_hoodCamPos`.
    eng::Ref<pkg::vehicle::ChaseCamera> _chaseCamera;
    eng::Ref<eng::Camera> _firstPersonCamera;
    /// Spawns the chosen bus as soon as the scene is awake (see PlayerBus.cpp).
    bool spawnOnAwake = false;

    void BusSpawn();
    void CamSettings(pkg::vehicle::ChaseCamera* camera);
    void SpawnSelectedDriver(eng::GameObject* busBody, int busIndex);
    void SetFirstPersonCameraPos(int busIndex);
    void SteeringWheelConfiguration(eng::GameObject* busBody);
    void BusLightsSettings(int busIndex);
    void DriverSitAnimation();
    void BTNToggleHeadLights();
    void BTNToggleONIndicatorleft();
    void BTNToggleONIndicatorRight();
    void ToggleHazardLights();
    void BTNToggleHands();
    void ToggleGlassVisibility();
    void FPPCutSceneStart();
    void FPPCutSceneEnd();

    void Awake() override;

private:
    int ChosenIndex() const;
    void ToggleIndicator(IndicatorLight& side);
    void FitDriving(int busIndex);
};
