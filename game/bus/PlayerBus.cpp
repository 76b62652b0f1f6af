#include "game/bus/PlayerBus.h"

#include "engine/core/DataAssets.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Models.h"
#include "game/bus/BusBodyBuilder.h"
#include "game/bus/BusFitting.h"
#include "game/bus/BusHud.h"
#include "game/bus/BusLamps.h"
#include "game/bus/BusSpawnManager.h"
#include "game/bus/CameraManager.h"
#include "game/bus/DriverModel.h"
#include "game/bus/IndicatorBlink.h"
#include "game/bus/TopBar.h"
#include "game/bus/TouchDrivingControls.h"
#include "game/core/BusSelection.h"
#include "game/core/Layers.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"

namespace {

using eng::Vec3;

// The new object takes its parent's layer as it is now, so the parent's layer must be set first.
eng::GameObject* Child(eng::Scene& scene, eng::GameObject* parent, const char* name,
                       Vec3 at = Vec3(0)) {
    eng::GameObject* go = scene.CreateObject(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    go->SetLayer(parent->layer());
    return go;
}

/// The package's vehicle comes with stand-in lamps and a stand-in steering wheel; the bus body
/// and the lamp anchors below replace them.
void DropStandIns(eng::GameObject* root, pkg::vehicle::VehicleController& vc) {
    for (const char* name :
         {"Steering_Wheel", "HeadLights", "BrakeLights", "Indicator_L", "Indicator_R"})
        if (eng::Transform* t = root->transform()->Find(name)) eng::Destroy(t->gameObject());
    // The lists are emptied along with the objects, so the controller keeps no entries for lamps
    // that are being destroyed.
    vc.headLights.clear();
    vc.leftIndicators.clear();
    vc.rightIndicators.clear();
    vc.brakeLights.clear();
    vc.steeringWheel = nullptr;
}

// Returns the anchor that carries both the beam and its lens, so switching the anchor off darkens
// both.
eng::Transform* HeadLight(eng::Scene& scene, eng::GameObject* root, const char* name) {
    eng::GameObject* go = Child(scene, root, name);
    auto* light = go->AddComponent<eng::Light>();
    light->type = eng::Light::Type::Spot;
    light->color = Vec3(1.0f, 0.95f, 0.82f);
    light->intensity = 2.2f;
    light->range = 32;
    light->spotAngle = 62;
    // A positive X angle tips the beam down, here by 6 degrees, onto the road ahead.
    go->transform()->SetLocalEulerAngles(Vec3(6, 0, 0));
    buslamps::MakeLamp(scene, go->transform(), "Lens", {{Vec3(0, 0, 0.025f), {0.4f, 0.2f}, 1}},
                       eng::models::Glow());
    return go->transform();
}

// A negative z pushes the lens out behind the anchor. Tail and brake anchors share a position, so
// the brake lens at -0.035 sits 1 cm behind the tail lens at -0.025 and shows in front of it to a
// driver following.
eng::Transform* RearLamp(eng::Scene& scene, eng::GameObject* root, const char* name,
                         const std::shared_ptr<eng::Material>& material, float z, eng::Vec2 size) {
    eng::GameObject* go = Child(scene, root, name);
    buslamps::MakeLamp(scene, go->transform(), "Lens", {{Vec3(0, 0, z), size, -1}}, material);
    return go->transform();
}

/// An indicator at the front corner, with lamps at the front and the back of its side; both
/// start switched off.
IndicatorLight Indicator(eng::Scene& scene, eng::GameObject* root, const char* name,
                         const BusData& bus, float side) {
    const BusLightPositions& p = bus.busLightPositions;
    // Side -1 takes the first front and rear positions, side 1 the second.
    const Vec3 front = side < 0 ? p.FrontLightPos : p.FrontLightPos2;
    const Vec3 rear = side < 0 ? p.BreakLightPos1 : p.BreakLightPos2;
    eng::GameObject* go = Child(scene, root, name, front + Vec3(0, 0.17f, 0));
    auto* light = go->AddComponent<eng::Light>();
    light->type = eng::Light::Type::Point;
    light->color = Vec3(1.0f, 0.6f, 0.1f);
    light->intensity = 1.4f;
    light->range = 5;
    light->SetEnabled(false);
    // The rear lens hangs under the front indicator, so its place is given relative to that
    // object. With lamps at z 5.5 and -5.5 the offset is -5.5 - 5.5 - 0.03 = -11.03, and the lens
    // ends up 0.42 above the rear lamp position.
    const Vec3 back = rear - go->transform()->localPosition() + Vec3(0, 0.42f, -0.03f);
    // Each side blinks on a material of its own.
    auto lamp = std::make_shared<eng::Material>(*buslamps::Amber());
    eng::GameObject* flare = buslamps::MakeLamp(
        scene, go->transform(), "Flare",
        {{Vec3(0, 0, 0.035f), {0.38f, 0.1f}, 1}, {back, {0.22f, 0.2f}, -1}}, lamp);
    auto* blink = go->AddComponent<IndicatorBlink>();
    blink->light = light;
    blink->lamp = lamp;
    // The blink overwrites the light's intensity every update, so it has to be given the strength
    // to return to.
    blink->intensity = light->intensity;
    auto* renderer = flare->GetComponent<eng::MeshRenderer>();
    // The flare starts off like the light, because ToggleIndicator reads only the light and would
    // otherwise find the pair out of step.
    renderer->SetEnabled(false);
    return {light, renderer};
}

// Sorts the vehicle's boxes into trigger and solid, which the manager later resizes to the bus. If
// there are several of a kind, the last one is kept.
void WireColliders(eng::GameObject* root, BusSpawnManager& m) {
    for (eng::BoxCollider* box : root->GetComponents<eng::BoxCollider>()) {
        if (box->isTrigger())
            m._triggerCollider = box;
        else
            m._mainCollider = box;
    }
}

eng::Camera* FirstPersonCamera(eng::Scene& scene, eng::Transform* hood) {
    eng::GameObject* go = scene.CreateObject("FirstPersonCamera", hood);
    auto* cam = go->AddComponent<eng::Camera>();
    cam->fieldOfView = 68;
    // A near plane of 5 cm keeps the hands and the steering wheel, close to the eye, from being
    // cut away.
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 900;
    cam->depth = 1;
    // A little behind and below the anchor, looking down enough to see the wheel and the hands.
    go->transform()->SetLocalPosition(Vec3(0, -0.25f, -0.3f));
    go->transform()->SetLocalEulerAngles(Vec3(17, 0, 0));
    // Play begins in the chase view; BTNToggleHands switches this object on.
    go->SetActive(false);
    return cam;
}

}  // namespace

eng::GameObject* BuildPlayerBus(eng::Scene& scene, const CityMap::Place& start) {
    BusSelection& buses = eng::DataAssets::Get<BusSelection>();
    DriverSelection& drivers = eng::DataAssets::Get<DriverSelection>();
    FillBusTemplates(buses);
    FillDriverTemplates(drivers);
    const BusData& bus = buses.Selected();

    pkg::vehicle::VehicleSetup setup = PlayerBusSpec(bus);
    setup.layer = layers::Player;
    eng::GameObject* root =
        pkg::vehicle::BuildVehicle(scene, setup, start.position + Vec3(0, 0.1f, 0), start.heading);
    root->SetName("Player Bus");
    auto* vc = root->GetComponent<pkg::vehicle::VehicleController>();
    DropStandIns(root, *vc);

    eng::GameObject* managerObject = scene.CreateObject("Bus Spawn Manager");
    auto* m = managerObject->AddComponent<BusSpawnManager>();
    m->_mainBus = root->transform();
    m->_busSelection = &buses;
    m->_driverSelection = &drivers;
    m->_vehicleController = vc;
    WireColliders(root, *m);
    m->frontLight1 = HeadLight(scene, root, "FrontLight_1");
    m->frontLight2 = HeadLight(scene, root, "FrontLight_2");
    m->backLight1 =
        RearLamp(scene, root, "BackLight_1", buslamps::TailRed(), -0.025f, {0.22f, 0.3f});
    m->backLight2 =
        RearLamp(scene, root, "BackLight_2", buslamps::TailRed(), -0.025f, {0.22f, 0.3f});
    m->breakLight1 =
        RearLamp(scene, root, "BreakLight_1", buslamps::BrakeRed(), -0.035f, {0.26f, 0.2f});
    m->breakLight2 =
        RearLamp(scene, root, "BreakLight_2", buslamps::BrakeRed(), -0.035f, {0.26f, 0.2f});
    // The controller lights the brake lamps while braking.
    for (auto& brake : {m->breakLight1, m->breakLight2}) {
        brake->gameObject()->SetActive(false);
        vc->brakeLights.push_back(brake->gameObject());
    }
    m->_leftIndicator = Indicator(scene, root, "Indicator_Left", bus, -1);
    m->_rightIndicator = Indicator(scene, root, "Indicator_Right", bus, 1);
    eng::GameObject* hood = Child(scene, root, "HoodCameraPos");
    m->_hoodCamPos = hood->transform();
    m->_firstPersonCamera = FirstPersonCamera(scene, hood->transform());

    if (eng::GameObject* cam = scene.FindWithTag("MainCamera")) {
        auto* chase = cam->AddComponent<pkg::vehicle::ChaseCamera>();
        chase->target = root->transform();
        // Buildings, railings and the ground block the view; traffic and people pass in front.
        chase->obstacleMask = layers::Mask(layers::Environment) | layers::Mask(layers::Default);
        m->_chaseCamera = chase;
        // The start screen sets the distance once per level when it arrives; until then, here.
        m->CamSettings(chase);
        chase->Snap();
        // Backing up, the view swings round behind the bus more slowly.
        auto* presets = cam->AddComponent<CameraManager>();
        presets->chaseCamera = chase;
        presets->bus = root->GetComponent<pkg::vehicle::VehicleController>();
    }
    BuildBusHud(scene, *m);
    BuildTopBar(scene, root);
    BuildTouchDrivingControls(scene);
    // For now the bus body and driver come as soon as the scene wakes. The start screen's start
    // button (and free ride's set-up) will call BusSpawn() instead once it exists.
    m->spawnOnAwake = true;
    return root;
}
