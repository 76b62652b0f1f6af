#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}
namespace pkg::vehicle {
class ChaseCamera;
class VehicleController;
}  // namespace pkg::vehicle
class BusSpawnManager;
class LevelDataContainer;
class LevelsManager;
class SoundsData;
struct CutSceneSoundData;

/// The stop cut-scene: while the bus stands at a stop it freezes the bus, hides the controls,
/// pauses the timer and the music, plays the arrival sounds and shows an animated camera. Its
/// animation's event starts the passengers; at a pick-up stop a round bar runs down while the
/// group boards, then everything is restored and the route moves on; at the drop-off stop the last
/// group leaves and the level completes when the first of them reaches its goal point.
class CutScene : public eng::Behaviour {
public:
    LevelDataContainer* levelDataContainer = nullptr;
    eng::Ref<LevelsManager> levelsManager;
    eng::Ref<BusSpawnManager> busSpawnManager;
    std::vector<eng::Ref<eng::GameObject>> allCanvas;
    std::vector<eng::Ref<eng::GameObject>> objectsToDisable;
    eng::Ref<eng::GameObject> roundFillImageCanvas;
    eng::Ref<eng::Image> roundFillImage;
    float fillbarDecreaser = 0.4f;
    SoundsData* soundsData = nullptr;
    CutSceneSoundData* cutSceneSoundData = nullptr;
    eng::Ref<eng::GameObject> _animationCam;
    eng::Ref<pkg::vehicle::VehicleController> player;
    eng::Ref<eng::GameObject> navigationOverlayCanvas;
    int currentLevel = 0;
    bool AreAllPassengersBoarded = false;
    float pedestrianDelay = 3;
    float finalDistanceB4LvlCompelete = 3;
    bool IsStandingOnLastStop1 = false;
    bool IsStandingOnLastStop2 = false;

    void PlayCamANimation();
    void FinalCamAnimation();
    void AfterCameraAnimation();
    void ReleaseThePedestrians();
    void FreezingRigidBody();
    void ResetWheelAndStopBus(bool on);
    void PlayCutSceneStartingSound();
    void ToggleChaseCameraAndPlayCamAnimation(bool chase);
    void RefreshNavigationOverlay();

    void Awake() override;
    void Start() override;

private:
    /// The driving camera, switched off while the stop camera shows the door.
    eng::GameObject* ChaseCameraObject();
    void StartCommon();
    eng::Ref<pkg::vehicle::ChaseCamera> chaseCamera;
    eng::Routine IECalculateDistance();
    eng::Routine IEEnablePedestriansByDelay();
    eng::Routine IEDistanceCheck(bool skipped);
};

/// On the animated stop camera: forwards the camera animation's events to the stop cut-scene.
class AnimationEvent : public eng::Behaviour {
public:
    void Awake() override;
    void AfterCamANimation();
    void StopAnimation();
    void BusStop2FinalAnimation();

private:
    /// The active stop cut-scene, or null.
    CutScene* ActiveCutScene();
    eng::Ref<CutScene> cutScene;
};
