#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Camera;
class GameObject;
class Material;
class Rigidbody;
class Text;
class Texture;
class Transform;
}  // namespace eng
namespace pkg::vehicle {
class ChaseCamera;
class VehicleController;
}  // namespace pkg::vehicle
class BusSpawnManager;
class LevelDataContainer;
class LevelsManager;

/// The bus's engine sound values, applied to its vehicle controller.
struct EngineVolumes {
    float IdealEngineSoundVolume = 0.6f;
    float MinEnginePitchVolume = 0.8f;
    float MaxEnginePitchVolume = 1.6f;
    float MinEngineSoundVolume = 0.3f;
    float MaxEngineSoundVolume = 0.9f;
};

/// The start screen: in career mode it shows the level number, puts the bus at the level's
/// spawn point and waits for the start button; in free ride it sets everything up at once and
/// removes itself. It also applies the bus's engine sound values.
class TicketScreen : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> ticketSellingCanvas;
    eng::Ref<eng::Button> BTNstartLevel;
    eng::Ref<eng::Text> levelText;
    eng::Ref<LevelsManager> levelManager;
    LevelDataContainer* levelDataContainer = nullptr;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::GameObject> dialogueManager;
    eng::Ref<eng::GameObject> level1CutScene;
    eng::Ref<BusSpawnManager> spawnManager;
    eng::Ref<pkg::vehicle::ChaseCamera> chaseCamera;
    eng::Ref<eng::Transform> freeModePosition;
    eng::Ref<eng::GameObject> allTollPlazas;
    eng::Ref<eng::GameObject> pathRendererCam;
    EngineVolumes engineVolumes;
    eng::Ref<pkg::vehicle::VehicleController> busController;
    std::shared_ptr<eng::Material> roadMaterial;
    std::shared_ptr<eng::Texture> normalRoadTexture, snowRoadTexture;
    std::vector<eng::Ref<eng::GameObject>> snowOnlyObjects;
    /// Presses the start button as soon as the career level is set up (StartLevel's "press
    /// start"), through the button, exactly as a player's click would.
    bool startAtOnce = false;
    /// The fuel logic: free ride's set-up enables it; the start button gives level 11 its
    /// smaller starting tank through `setStartingFuel`. Either may be unset.
    eng::Ref<eng::Behaviour> fuelLogic;
    std::function<void(float)> setStartingFuel;
    /// The toll logic: the start button (or free ride's set-up) enables it. May be unset.
    eng::Ref<eng::Behaviour> tollLogic;

    void BTNStartLevel();
    void SetVolume();
    void SetVolumeByPercentAge(float factor);
    void DisableBrakeSound();

    void Awake() override;
    void Start() override;

private:
    void CareerSetUp();
    void FreeRideSetUp();
};

/// Reloads the active scene at once (a button's handler).
class RestartScene : public eng::Behaviour {
public:
    void RestartScene22();
};

/// "LVL 01/20" for level index 0: the number is the index plus 1, two digits.
std::string StartScreenLevelText(int levelIndex);
