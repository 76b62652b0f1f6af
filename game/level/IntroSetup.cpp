/*
 * Prepares the cutscenes before play starts: a self-driven start for level 0, camera flights round
 * the spawn points of later levels, and a park scene outside career mode. BuildIntros makes the
 * spawner and its skip button first, then stores one flight template per level and connects the
 * ticket screen to both kinds of intro. Timelines and flight variants are created inactive and
 * wait to be switched on. Both builders take the bus and route from the context and find canvases
 * by name, so those have to be built earlier.
 */
#include "game/level/IntroSetup.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/AllLevels.h"
#include "game/core/Layers.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/CameraTrackCart.h"
#include "game/level/GameplayContext.h"
#include "game/level/GiftSetup.h"
#include "game/level/Level0StartCutScene.h"
#include "game/level/Level2CutSceneManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/NewCutScenesSpawnner.h"
#include "game/level/ParkCutScene.h"
#include "game/level/TicketScreen.h"
#include "packages/vehicle/Waypoints.h"

namespace {

using eng::Vec3;

// Metres of the route that level 0's bus drives itself before the player takes over.
constexpr float kLevel0IntroPath = 120;
constexpr float kLevel0IntroSeconds = 7;

/// A sweep round the start: from `fromDeg` (0 is straight ahead of the bus) to behind it,
/// closing in from `r0` to the chase camera's distance and coming down from `h0`.
std::vector<Vec3> Sweep(Vec3 centre, eng::Quat heading, float fromDeg, float r0, float h0) {
    // Takes 25 samples, both ends included. Halfway, with an ease of 0.5, a sweep from 20 degrees,
    // radius 45 and height 30 is at 100 degrees, radius 29 and height 17.75.
    std::vector<Vec3> out;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        // Smoothstep runs from 0 to 1 with a flat slope at both ends, so samples lie closest
        // together there. Angle, radius and height share it and arrive at their final values
        // together.
        const float ease = t * t * (3 - 2 * t);
        const float angle = glm::mix(fromDeg, 180.0f, ease);
        const float r = glm::mix(r0, 13.0f, ease), h = glm::mix(h0, 5.5f, ease);
        // The yaw is applied first and the bus heading second, which makes the angles relative to
        // the bus and not to the world.
        const Vec3 dir = heading * (eng::math::Euler(0, angle, 0) * Vec3(0, 0, 1));
        out.push_back(centre + dir * r + Vec3(0, h, 0));
    }
    return out;
}

/// One variant: its object (hidden until chosen) with a cart and the flight's camera on it.
CameraTrackCart* Variant(eng::Scene& s, eng::Transform* parent, const char* name,
                         std::vector<Vec3> track, float seconds, eng::Transform* lookAt,
                         eng::GameObject*& object) {
    object = s.CreateObject(name, parent);
    eng::GameObject* cartObject = s.CreateObject(std::string(name) + " Cart", object->transform());
    auto* cam = cartObject->AddComponent<eng::Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 900;
    cam->depth = 5;
    auto* cart = cartObject->AddComponent<CameraTrackCart>();
    cart->track = std::move(track);
    // The speed is derived from the track's length, so the track has to be assigned first. A track
    // 200 long with 5 seconds to fly gets a speed of 40.
    cart->speed = cart->length() / seconds;
    cart->lookAt = lookAt;
    object->SetActive(false);
    return cart;
}

void BuildSkipButton(eng::Scene& scene, NewCutScenesSpawnner& spawner) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* canvas = t.MakeCanvas(scene, "Skip Canvas", 20);
    eng::Button* skip = t.MakeTextButton(canvas->transform(), "Skip Button", "SKIP",
                                         t.palette.primary, t.palette.primaryDark, {260, 110});
    eng::RectTransform::Of(skip->gameObject())->Place({1, 0}, {-190, 190}, {260, 110});
    // The listener holds a Ref and tests it at each click, so it does not depend on a raw pointer
    // to the spawner.
    eng::Ref<NewCutScenesSpawnner> ref(&spawner);
    skip->onClick.AddPersistentListener([ref] {
        if (NewCutScenesSpawnner* s = ref.Get()) s->BTNSkip();
    });
    canvas->SetActive(false);
    // BuildIntros reads this field to give level 0's intro the same canvas, so the button must be
    // built before that intro.
    spawner._skipButtonCanvas = canvas;
}

void BuildLevel0Intro(GameplayContext& context, TicketScreen& ticket, eng::GameObject* skipCanvas) {
    LevelsManager* route = context.route;
    if (!route || route->allLevels.empty() || !context.bus) return;
    const AllLevels& level0 = route->allLevels[0];
    eng::Scene& s = context.scene;
    eng::GameObject* intro = s.CreateObject("Level0 Intro");
    auto* cut = intro->AddComponent<Level0StartCutScene>();
    cut->_player = context.bus;
    cut->_topULManager = s.Find("Top Buttons Manager", true);
    cut->objectsToEnable.push_back(s.Find("Gameplay Canvas", true));
    cut->objectsToEnable.push_back(s.Find("Guidance Canvas", true));
    cut->ticketScreen = &ticket;
    // The path it drives: the first stretch of the route's own roads.
    auto* path = s.CreateObject("Level0 Intro Path", intro->transform())
                     ->AddComponent<pkg::vehicle::WaypointContainer>();
    const std::vector<Vec3> line = RouteDrivingLine(level0);
    float along = 0;
    // The limit is tested before a point is added, so the last point may lie beyond it. Corners at
    // 0, 50, 110 and 180 metres give a path of 50, 110 and 180. The first corner is left out,
    // being where the route begins.
    for (size_t i = 0; i < line.size() && along <= kLevel0IntroPath; ++i) {
        if (i > 0) along += glm::distance(line[i - 1], line[i]);
        if (i > 0) path->Add(line[i]);
    }
    auto* timeline = intro->AddComponent<Level0IntroTimeline>();
    timeline->cutScene = cut;
    timeline->startPlace = level0.spawnPoint;
    timeline->path = path;
    timeline->skipButtonCanvas = skipCanvas;
    timeline->duration = kLevel0IntroSeconds;
    intro->SetActive(false);
    // The intro stays inactive; the ticket screen receives it here, while later levels go through
    // the spawner's templates.
    ticket.level1CutScene = intro;
}

}  // namespace

void BuildParkCutScene(GameplayContext& context) {
    if (context.career() || !context.bus) return;
    const CityMap::Block* park = nullptr;
    // There is no early exit, so with several parks the last one in the list is used.
    for (const auto& b : context.map.blocks)
        if (b.kind == "park") park = &b;
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    if (!park || !mesh) return;
    // The street along the park's near (south) side, in the middle.
    const Vec3 edge((park->rect.x + park->rect.z) / 2, 0, park->rect.y);
    // Moves the middle of the park's edge onto the navigation mesh. Without a hit the function
    // returns before it has created anything, so no half-built cutscene is left behind.
    const eng::NavMeshHit road = mesh->SamplePosition(edge, 12);
    if (!road.hit) return;
    eng::Scene& s = context.scene;
    eng::GameObject* tl = s.CreateObject("Park Cut Scene");
    auto* timeline = tl->AddComponent<ParkTimeline>();
    timeline->bus = context.bus->transform();
    timeline->rb = context.bus->GetComponent<eng::Rigidbody>();
    timeline->chaseCamera = s.FindWithTag("MainCamera");
    timeline->screens = s.Find("Gameplay Canvas", true);
    eng::GameObject* cam = s.CreateObject("Park Camera", tl->transform());
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 55;
    c->depth = 5;
    timeline->orbitCamera = cam->transform();
    tl->SetActive(false);
    // The trigger is a separate object and not a child of the timeline, because a child of that
    // inactive object would be inactive too and could not notice the bus.
    eng::GameObject* trigger = s.CreateObject("Park Trigger");
    trigger->SetLayer(layers::IgnoreRaycast);
    trigger->transform()->SetPosition(road.position);
    auto* box = trigger->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    // Centring the 3-high box at 1.5 puts its bottom at road level.
    box->SetCenter(Vec3(0, 1.5f, 0));
    box->SetSize(Vec3(8, 3, 8));
    auto* cut = trigger->AddComponent<ParkCutScene>();
    if (context.route) cut->levelManager = context.route->gameObject();
    cut->timeLineParent = tl;
    cut->rb = timeline->rb;
    // Trigger and timeline refer to each other, so this link can only be set once both exist.
    timeline->trigger = trigger;
}

// The builder function runs when the template is instantiated, after this call has returned, so
// spawn, heading and level are captured by value.
eng::Template IntroFlight(int level, Vec3 spawn, eng::Quat heading) {
    return eng::Template{
        "Level " + std::to_string(level) + " Intro", [spawn, heading, level](eng::Scene& s) {
            eng::GameObject* root = s.CreateObject("Level " + std::to_string(level) + " Intro");
            eng::GameObject* go = s.CreateObject("Level2 Cut Scene", root->transform());
            auto* flight = go->AddComponent<Level2CutSceneManager>();
            // The route guidance has its own canvas: it goes with the other screens meanwhile.
            if (eng::GameObject* guidance = s.Find("Guidance Canvas", true))
                flight->objectsToEnableDisable.push_back(guidance);
            // The cameras look at a fixed point on the spawn position, not at the bus itself.
            eng::GameObject* look = s.CreateObject("Intro Look Target", root->transform());
            look->transform()->SetPosition(spawn);
            eng::GameObject* city = nullptr;
            eng::GameObject* village = nullptr;
            flight->_cityTrackCart =
                Variant(s, go->transform(), "City Cut Scene", Sweep(spawn, heading, 20, 45, 30), 5,
                        look->transform(), city);
            // This sweep turns through 250 degrees, from -70 to 180, against 160 for the city one.
            // It also starts farther out and higher, and gets 6 seconds where the city has 5.
            flight->_villageTrackCart =
                Variant(s, go->transform(), "Village Cut Scene", Sweep(spawn, heading, -70, 70, 48),
                        6, look->transform(), village);
            flight->_cityCutScene = city;
            flight->_villageCutScene = village;
            // Lengths are read from the finished carts, so they stay in step with the sweep values
            // above.
            flight->_cityMaxLength = flight->_cityTrackCart->length();
            flight->_villageMaxLength = flight->_villageTrackCart->length();
            return root;
        }};
}

void BuildIntros(GameplayContext& context) {
    if (!context.choice.intro) return;
    eng::Scene& s = context.scene;
    auto* spawner = s.CreateObject("Cut Scenes Spawnner")->AddComponent<NewCutScenesSpawnner>();
    spawner->_chaseCamera = s.FindWithTag("MainCamera");
    spawner->_allCanvas = s.Find("Gameplay Canvas", true);
    BuildSkipButton(s, *spawner);
    if (LevelsManager* route = context.route) {
        // The list is indexed by level number. Slot 0 stays empty because level 0 has its own
        // intro, and a level without a spawn point leaves its slot empty as well.
        spawner->_cutScenes.resize(route->allLevels.size());
        for (size_t i = 1; i < route->allLevels.size(); ++i)
            if (eng::Transform* spawn = route->allLevels[i].spawnPoint.Get())
                spawner->_cutScenes[i] =
                    IntroFlight(static_cast<int>(i), spawn->position(), spawn->rotation());
    }
    // The ticket screen must already be in the scene. Without one, the spawner and its templates
    // remain, but level 0's intro is not built and no start button is connected.
    auto* ticket = s.FindObjectOfType<TicketScreen>(true);
    if (!ticket) return;
    BuildLevel0Intro(context, *ticket, spawner->_skipButtonCanvas.Get());
    // The start button of a career level copies the level's intro in, after its own set-up.
    if (eng::Button* start = ticket->BTNstartLevel.Get()) {
        eng::Ref<NewCutScenesSpawnner> ref(spawner);
        start->onClick.AddPersistentListener([ref] {
            if (NewCutScenesSpawnner* sp = ref.Get())
                sp->SpawnRespectiveCutScene(eng::DataAssets::Get<LevelDataContainer>());
        });
    }
}
