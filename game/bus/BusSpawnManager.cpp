/*
 * Spawns the chosen bus body under the player's root, then fits colliders, driver, cameras,
 * steering wheel, lamps and handling from that bus's data entry. BusSpawn runs the whole sequence
 * and hands its checked index to the fitting steps, which use it without checking again.
 * Afterwards the button handlers work on what the spawn left behind: the driver model, the lamp
 * anchors and the glass. UsingFirstPersonCam is the shared view state that the glass and the
 * cut-scene calls follow.
 */
#include "game/bus/BusSpawnManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Preferences.h"
#include "game/bus/BusBodyBuilder.h"
#include "game/bus/BusFitting.h"
#include "game/bus/DriverModel.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/BusSelection.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Analytics.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"

namespace {

void SetActive(const eng::Ref<eng::Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

// The references must be wired before this runs, because the spawn reads them at once.
void BusSpawnManager::Awake() {
    if (spawnOnAwake) BusSpawn();
}

// Returns -1 only when there is no bus list or it is empty, so other results can index the list
// directly. With five buses, a saved 7 gives 0.
int BusSpawnManager::ChosenIndex() const {
    if (!_busSelection || _busSelection->buses.empty()) return -1;
    const int i = _busSelection->selectedBus;
    // A stale index spawns the starter bus rather than nothing.
    return i >= 0 && i < static_cast<int>(_busSelection->buses.size()) ? i : 0;
}

void BusSpawnManager::BusSpawn() {
    const int index = ChosenIndex();
    if (index < 0 || !_mainBus) return;
    // Has to come before the template is read for Instantiate below.
    FillBusTemplates(*_busSelection);
    const BusData& bus = _busSelection->buses[static_cast<size_t>(index)];
    eng::GameObject* body = gameObject()->scene()->Instantiate(bus.busTemplate, _mainBus.Get());
    if (!body) return;
    body->transform()->SetLocalPosition(eng::Vec3(0));
    body->transform()->SetLocalPosition(bus.positionOffSet);
    Analytics::LogEvent("Player_is_Using_Bus_", index);
    for (eng::BoxCollider* box : {_triggerCollider.Get(), _mainCollider.Get()}) {
        if (!box) continue;
        box->SetSize(bus.boxSize);
        box->SetCenter(bus.boxCenter);
    }
    // The driver and the steering wheel both need the new body: one is parented to it, the other
    // is searched for inside it.
    SpawnSelectedDriver(body, index);
    SetFirstPersonCameraPos(index);
    SteeringWheelConfiguration(body);
    BusLightsSettings(index);
    FitDriving(index);
    // The view starts outside the bus, so the glass starts with its outside colour.
    _busGlassSettings.SetColor(_busGlassSettings.OutsideGlass);
}

// The tuning spans the controller and the rigidbody on the same object; if either is missing,
// neither is changed.
void BusSpawnManager::FitDriving(int busIndex) {
    pkg::vehicle::VehicleController* vc = _vehicleController.Get();
    eng::Rigidbody* rb = vc ? vc->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
    if (!vc || !rb) return;
    ApplyBusTuning(_busSelection->buses[static_cast<size_t>(busIndex)].tuning, *vc, *rb);
}

// Works before any body is spawned, because it finds the index itself and reads only the bus data.
// BuildPlayerBus relies on that.
void BusSpawnManager::CamSettings(pkg::vehicle::ChaseCamera* camera) {
    const int index = ChosenIndex();
    if (!camera || index < 0) return;
    const ::CamSettings& cam = _busSelection->buses[static_cast<size_t>(index)].camSettings;
    camera->distance = cam.CamDistance;
    camera->height = cam.CamHeight;
}

// Seats the saved driver in the given body and remembers the model, which the view and cut-scene
// methods later show and hide.
void BusSpawnManager::SpawnSelectedDriver(eng::GameObject* busBody, int busIndex) {
    if (!busBody || !_driverSelection || _driverSelection->drivers.empty()) return;
    FillDriverTemplates(*_driverSelection);
    const int id = eng::PlayerPrefs::GetInt(keys::selectedDriver, 0);
    const PlayAbleDriver& driver = _driverSelection->ById(id);
    eng::GameObject* model = gameObject()->scene()->Instantiate(
        driver.driver, eng::Vec3(0), eng::math::Identity(), busBody->transform());
    if (!model) return;
    _selectedDriverModel = model;
    const BusData& bus = _busSelection->buses[static_cast<size_t>(busIndex)];
    // The seat position is local to the body, while the rotation is copied in world terms, so the
    // driver faces the way the bus does however it stands at the start.
    model->transform()->SetLocalPosition(bus.drivingSeatPos);
    model->transform()->SetRotation(busBody->transform()->rotation());
    model->transform()->SetLocalScale(bus.scaleAdjustMent);
    if (auto* animator = model->GetComponent<eng::Animator>()) animator->SetTrigger("sit");
    // ById falls back to driver 0 for an unknown id; log the driver that actually sits there.
    const bool known = id >= 0 && id < static_cast<int>(_driverSelection->drivers.size());
    // With three drivers, a saved 5 is logged as 0 and a saved 2 as 2.
    Analytics::LogEvent("Player_is_Using_Driver_", known ? id : 0);
}

void BusSpawnManager::SetFirstPersonCameraPos(int busIndex) {
    eng::Transform* hood = _hoodCamPos.Get();
    if (!hood) return;
    // The anchor is switched off for the move and on again after it, so it ends active whatever it
    // was before.
    hood->gameObject()->SetActive(false);
    hood->SetLocalPosition(
        _busSelection->buses[static_cast<size_t>(busIndex)].busLightPositions.HoodCameraPos);
    hood->gameObject()->SetActive(true);
}

// A body without a child of this name leaves the controller's steering wheel as it was.
void BusSpawnManager::SteeringWheelConfiguration(eng::GameObject* busBody) {
    if (!busBody || !_vehicleController) return;
    if (eng::Transform* wheel = busBody->transform()->Find("Steering_Wheel"))
        _vehicleController->steeringWheel = wheel;
}

void BusSpawnManager::BusLightsSettings(int busIndex) {
    const BusLightPositions& p =
        _busSelection->buses[static_cast<size_t>(busIndex)].busLightPositions;
    // Six anchors share four positions: the tail lamp and brake lamp of a side sit at the same
    // point, and their lenses are set apart by their own offsets. Pointers to the references let
    // unset anchors be skipped in the loop.
    const std::pair<eng::Ref<eng::Transform>*, eng::Vec3> places[] = {
        {&frontLight1, p.FrontLightPos}, {&frontLight2, p.FrontLightPos2},
        {&backLight1, p.BreakLightPos1}, {&breakLight1, p.BreakLightPos1},
        {&backLight2, p.BreakLightPos2}, {&breakLight2, p.BreakLightPos2},
    };
    for (const auto& [anchor, at] : places)
        if (eng::Transform* t = anchor->Get()) t->SetLocalPosition(at);
    // Every level starts with the head lights off.
    SetActive(frontLight1, false);
    SetActive(frontLight2, false);
}

// BTNToggleHands calls this just after flipping the driver, so the trigger is sent only when that
// flip made the driver visible.
void BusSpawnManager::DriverSitAnimation() {
    eng::GameObject* driver = _selectedDriverModel.Get();
    if (!driver || !driver->activeInHierarchy()) return;
    if (auto* animator = driver->GetComponent<eng::Animator>()) animator->SetTrigger("sit");
}

// The first light alone decides the new state and both receive it, so the pair cannot drift apart.
// Without the first light the button does nothing.
void BusSpawnManager::BTNToggleHeadLights() {
    if (!frontLight1) return;
    const bool on = !frontLight1->gameObject()->activeSelf();
    SetActive(frontLight1, on);
    SetActive(frontLight2, on);
}

// The light's enabled flag is the indicator's state and the flare copies it. While the hazard flag
// is set the press is ignored, so one side cannot drop out of the hazard lights.
void BusSpawnManager::ToggleIndicator(IndicatorLight& side) {
    if (_isDoubleIndicatorOn || !side.Light) return;
    const bool on = !side.Light->enabled();
    side.Light->SetEnabled(on);
    if (side.flare) side.flare->SetEnabled(on);
}

void BusSpawnManager::BTNToggleONIndicatorleft() {
    ToggleIndicator(_leftIndicator);
}

void BusSpawnManager::BTNToggleONIndicatorRight() {
    ToggleIndicator(_rightIndicator);
}

// The flag this flips is what locks or frees the single indicator buttons in ToggleIndicator.
void BusSpawnManager::ToggleHazardLights() {
    _isDoubleIndicatorOn = !_isDoubleIndicatorOn;
    // Both presses switch all four on; a single indicator button turns its side off later.
    for (IndicatorLight* side : {&_rightIndicator, &_leftIndicator}) {
        if (side->flare) side->flare->SetEnabled(true);
        if (side->Light) side->Light->SetEnabled(true);
    }
}

// Switches between the chase view and the driver's seat. The driver and the touch screen flip from
// their own current state, not from UsingFirstPersonCam, so they must start in step with the view:
// driver shown while the chase camera is on.
void BusSpawnManager::BTNToggleHands() {
    UsingFirstPersonCam = !UsingFirstPersonCam;
    // The list is taken afresh on each press from the body that woke last; until the first press
    // it is empty unless set elsewhere.
    if (BusSpecificStuff* stuff = BusSpecificStuff::Ins) hands = stuff->hands;
    eng::GameObject* first = !hands.empty() ? hands.front().Get() : nullptr;
    if (first) {
        // The first hand decides for all of them, so hands in mixed states end up alike.
        const bool show = !first->activeSelf();
        for (auto& hand : hands)
            if (hand) hand->SetActive(show);
    }
    if (eng::GameObject* driver = _selectedDriverModel.Get())
        driver->SetActive(!driver->activeSelf());
    if (eng::GameObject* touch = _touchScreen.Get()) touch->SetActive(!touch->activeSelf());
    DriverSitAnimation();
    // Only the Camera component is switched off for the seat view; the chase object itself stays
    // active.
    if (pkg::vehicle::ChaseCamera* chase = _chaseCamera.Get()) {
        eng::GameObject* cam = chase->gameObject();
        cam->SetActive(false);
        cam->transform()->SetLocalPosition(eng::Vec3(0));
        cam->SetActive(true);
        // The view from the driver's seat replaces the chase view while it is on.
        if (auto* camera = cam->GetComponent<eng::Camera>())
            camera->SetEnabled(!UsingFirstPersonCam);
    }
    if (eng::Camera* fpp = _firstPersonCamera.Get())
        fpp->gameObject()->SetActive(UsingFirstPersonCam);
    ToggleGlassVisibility();
}

// Depends on UsingFirstPersonCam already holding the new view, which is why the toggle calls it
// last.
void BusSpawnManager::ToggleGlassVisibility() {
    _busGlassSettings.SetColor(UsingFirstPersonCam ? _busGlassSettings.InsideGlass
                                                   : _busGlassSettings.OutsideGlass);
}

// Swaps the first-person hands for the seated driver during a cut-scene. UsingFirstPersonCam is
// left alone, so FPPCutSceneEnd can tell that the swap must be undone; in the chase view both
// calls do nothing.
void BusSpawnManager::FPPCutSceneStart() {
    if (!UsingFirstPersonCam) return;
    for (auto& hand : hands)
        if (hand) hand->SetActive(false);
    if (eng::GameObject* driver = _selectedDriverModel.Get()) {
        // The model is shown before the trigger is sent, so the animator is on an active object
        // when it receives it.
        driver->SetActive(true);
        if (auto* animator = driver->GetComponent<eng::Animator>()) animator->SetTrigger("sit");
    }
}

void BusSpawnManager::FPPCutSceneEnd() {
    if (!UsingFirstPersonCam) return;
    for (auto& hand : hands)
        if (hand) hand->SetActive(true);
    if (eng::GameObject* driver = _selectedDriverModel.Get()) driver->SetActive(false);
}
