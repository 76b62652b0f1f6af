#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Camera;
class Collider;
class Image;
class Rigidbody;
}  // namespace eng
namespace pkg::vehicle {
class ChaseCamera;
class VehicleController;
}  // namespace pkg::vehicle
class BusSelection;
class LevelsManager;
class PedestriansDataContainer;
class SoundsData;
struct CutSceneSoundData;

/// What every terminal's cut-scene shares, on the terminal's trigger object: when the bus drives
/// in it is taken over (muted, made kinematic, placed at the terminal's stopping pose with its
/// doors open), the screen fades in from black while a camera on the bus plays its shot, and a
/// pick-up terminal boards its crowd in two queues, one per door, before handing back.
class TerminalCutSceneBase : public eng::Behaviour {
public:
    eng::Vec3 _pedestrianScale{0.35f, 0.35f, 0.35f};
    PedestriansDataContainer* pedestriansDataContainer = nullptr;
    ::BusSelection* busSelection = nullptr;
    SoundsData* soundsData = nullptr;
    float _walkSpeed = 3;
    std::vector<eng::Ref<eng::GameObject>> _spawnnedPedestrians;
    bool _isCutScenePlayed = false;
    bool _evenPassengersBoarded = false, _oddPassengersBoarded = false;
    CutSceneSoundData* cutSceneSoundData = nullptr;
    eng::Ref<eng::Transform> _player;
    eng::Ref<eng::Rigidbody> _busRB;
    eng::Ref<eng::Camera> _cutSceneCamera;
    eng::Ref<pkg::vehicle::ChaseCamera> chaseCamera;
    eng::Ref<eng::Button> _doorButton;
    eng::Ref<eng::GameObject> _gamePlayCanvas;
    /// The route guidance's own canvas: its hint has nothing to say while the cut-scene drives.
    eng::Ref<eng::GameObject> guidanceCanvas;
    eng::Ref<eng::Image> _blackImage;
    float _imgFadeSpeed = 0.175f;
    eng::RoutineHandle _boardingSequence;
    /// Where the bus stands during the cut-scene (the trigger's own transform when unset).
    eng::Ref<eng::Transform> stoppingPose;
    /// The route controller this terminal reports to.
    eng::Ref<LevelsManager> levelsManager;

    virtual void PlayCutScene() = 0;
    virtual void DisableColliderAndHud() = 0;
    virtual void PlayCamAnimation();

    void AssignCommonFunction();
    void InitialCutSceneCanvas();
    void ResetWheelAndStopBus(bool input);
    /// Puts the bus at the stopping pose with its wheels on the ground (the F1 key does it too).
    void PlaceBusAtTerminal();
    eng::Routine IEFadeBlackImage();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

protected:
    /// The bus's vehicle controller, if the bus has one.
    pkg::vehicle::VehicleController* Vehicle() const;
    /// The chase camera, found once.
    pkg::vehicle::ChaseCamera* ChaseCamera();
    /// The fade's colour curve for one frame; ends with the image hidden. `afterwards` runs then.
    eng::Routine Fade(bool thenBoard);
    /// The boarding queues and the hand-back of a pick-up terminal.
    eng::Routine IEPassengersSitInBus();
    eng::Routine IEPedChecker(std::vector<eng::Ref<eng::GameObject>> queue, bool* boarded);
    eng::Routine IECheckPassengerCount();
    void AfterCutScene();
    /// Lines the row points up beside the doors of the bus that is actually driven.
    void AlignRowsToDoors();
    std::vector<eng::RoutineHandle> sequences_;
};
