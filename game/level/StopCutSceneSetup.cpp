#include "game/level/StopCutSceneSetup.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "game/bus/BusSpawnManager.h"
#include "game/level/CutScene.h"
#include "game/level/LevelsManager.h"
#include "packages/vehicle/VehicleController.h"

namespace {

using eng::Vec3;

/// A short flight from high ahead of the bus down to just beside its nose, looking back along
/// its side at the door and the waiting group. It ends over the kerb well ahead of the shelter
/// (which stands beside the door): closer in, the shelter's roof and glass filled a side of the
/// frame for the whole boarding.
std::shared_ptr<eng::AnimationClip> DepartureClip(float door) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Departure Animation";
    clip->SetPositionKeys(
        "Camera", {{0.0f, Vec3(5.0f, 5.0f, door + 15)}, {3.0f, Vec3(3.0f, 3.4f, door + 11)}});
    clip->SetRotationKeys("Camera", {{0.0f, Vec3(17, 200, 0)}, {3.0f, Vec3(11, 189, 0)}});
    // Passengers start moving once the camera has the door in view.
    clip->AddEvent(1.5f, "StopAnimation");
    clip->SetLength(3.0f);
    return clip;
}

/// The way in through the front door; on the bus, so it is the one found by name at every stop.
void AddBoardingPath(eng::Scene& s, eng::GameObject* bus, float door) {
    eng::GameObject* in = s.CreateObject("BusStop1_WayPoints", bus->transform());
    for (Vec3 p : {Vec3(1.9f, 0, door), Vec3(1.0f, 0.4f, door), Vec3(0.4f, 0.9f, door - 0.6f)})
        s.CreateObject("Boarding Point", in->transform())->transform()->SetLocalPosition(p);
}

void AddExitPath(eng::Scene& s, eng::GameObject* bus, float door) {
    eng::GameObject* out = s.CreateObject("BusStop2_WayPoints", bus->transform());
    out->transform()->SetLocalPosition({0.4f, 0.9f, door - 0.6f});
    // The third point is the door itself: a terminal passenger leaves its seat there.
    for (Vec3 p : {Vec3(0.7f, 0.8f, door - 0.2f), Vec3(1.0f, 0.4f, door), Vec3(1.6f, 0.15f, door),
                   Vec3(2.2f, 0, door)})
        s.CreateObject("Exit Point", out->transform())
            ->transform()
            ->SetLocalPosition(p - Vec3(0.4f, 0.9f, door - 0.6f));
}

}  // namespace

void BuildStopCutScene(eng::Scene& scene, LevelsManager& route, eng::GameObject* bus, float door) {
    eng::GameObject* go = scene.CreateObject("CutScene");
    auto* cs = go->AddComponent<CutScene>();
    cs->levelsManager = &route;
    route.cutscene = cs;
    if (auto* spawner = scene.FindObjectOfType<BusSpawnManager>(true))
        cs->busSpawnManager = spawner;
    if (eng::GameObject* hud = scene.Find("Gameplay Canvas", true)) cs->allCanvas.push_back(hud);
    if (bus) {
        cs->player = bus->GetComponent<pkg::vehicle::VehicleController>();
        AddBoardingPath(scene, bus, door);
        AddExitPath(scene, bus, door);
        eng::GameObject* rig = scene.CreateObject("Stop Camera", bus->transform());
        auto* animator = rig->AddComponent<eng::Animator>();
        animator->AddState("Departure Animation", DepartureClip(door));
        rig->AddComponent<AnimationEvent>();
        eng::GameObject* cam = scene.CreateObject("Camera", rig->transform());
        cam->AddComponent<eng::Camera>()->fieldOfView = 55;
        rig->SetActive(false);
        cs->_animationCam = rig;
    }
    // The round bar that runs down while a group boards.
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* canvas = t.MakeCanvas(scene, "Boarding Canvas", 5);
    eng::Image* gauge =
        t.MakeRadialGauge(canvas->transform(), "Boarding Bar", 220, t.palette.accent, 1);
    eng::RectTransform::Of(gauge->transform()->parent()->gameObject())
        ->Place({0.5f, 0}, {0, 80}, {220, 220});
    cs->roundFillImageCanvas = canvas;
    cs->roundFillImage = gauge;
}
