#include "game/terminal/TerminalSetup.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/BusSelection.h"
#include "game/core/Layers.h"
#include "game/level/BusStops.h"
#include "game/level/GameplayContext.h"
#include "game/level/LevelsManager.h"
#include "game/level/RouteData.h"
#include "game/terminal/FirstTerminal.h"
#include "game/terminal/PassengerWalkToBus.h"
#include "game/terminal/PedestriansDataContainer.h"
#include "game/terminal/TerminalDeparture.h"

namespace {

using eng::Vec3;

// The bay is as long as a stop's: the longest bus fits with room to spare.
constexpr float kBayLength = 15.0f;
constexpr float kBayWidth = 3.4f;
// Queue places made per door; the crowd uses as many as it has passengers.
constexpr int kRowPlacesPerDoor = 16;

eng::GameObject* Child(eng::Scene& s, std::string name, eng::Transform* parent,
                       Vec3 local = Vec3(0)) {
    eng::GameObject* go = s.CreateObject(std::move(name), parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

/// The place on the kerb lane in front of a terminal, facing along the road: the point of the
/// nearest road beside the terminal, moved toward the terminal to where a bus pulls up.
struct Pose {
    Vec3 position;
    float heading;
};

Pose LanePose(const CityMap& map, const CityMap::Place& terminal) {
    const eng::Vec2 at(terminal.position.x, terminal.position.z);
    float best = std::numeric_limits<float>::max(), width = 10;
    for (const CityMap::Road& r : map.roads) {
        const eng::Vec2 a = map.nodes[static_cast<size_t>(r.from)].position;
        const eng::Vec2 b = map.nodes[static_cast<size_t>(r.to)].position;
        const eng::Vec2 ab = b - a;
        const float t =
            std::clamp(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const float d = glm::distance(at, a + ab * t);
        if (d < best) {
            best = d;
            width = r.width;
        }
    }
    const eng::Quat heading = eng::math::Euler(0, terminal.heading, 0);
    // The terminal stands to the right of the lane, as stops do; the bus keeps 1.5 m off the kerb.
    const float inward = std::max(0.0f, best - (width / 2 - 1.5f));
    return {terminal.position - heading * Vec3(inward, 0, 0), terminal.heading};
}

std::shared_ptr<eng::Material> Painted() {
    return eng::models::Painted();
}

/// The forecourt's paving, the canopy over the queues and the hall behind them, in the lane
/// pose's space (x: away from the road, z: along it).
void AddBuildings(eng::Scene& s, eng::Transform* parent, float lengthAlong, float depth) {
    eng::MeshBuilder mb;
    const float hz = std::min(lengthAlong / 2, 24.0f);
    mb.SetColor(Vec3(0.55f, 0.55f, 0.58f));
    mb.Box({2.0f + depth / 2, 0.05f, 0}, {depth, 0.1f, hz * 2});  // paving
    mb.SetColor(Vec3(0.85f, 0.85f, 0.8f));
    for (float z = -hz + 2; z <= hz - 2 + 0.01f; z += 4)
        mb.Box({2.3f, 0.2f, z}, {0.3f, 0.3f, 0.3f});
    // The canopy: a long roof on two rows of posts over both queues.
    mb.SetColor(Vec3(0.15f, 0.45f, 0.5f));
    mb.Box({5.5f, 3.8f, 0}, {7.5f, 0.25f, hz * 1.6f});
    mb.SetColor(Vec3(0.3f, 0.32f, 0.36f));
    for (float z = -hz * 0.8f + 1; z <= hz * 0.8f - 1 + 0.01f; z += 5) {
        mb.Box({2.6f, 1.9f, z}, {0.18f, 3.8f, 0.18f});
        mb.Box({8.8f, 1.9f, z}, {0.18f, 3.8f, 0.18f});
    }
    // The hall: glass front, concrete sides and a flat roof.
    const float hall0 = 11.0f, hall1 = std::max(hall0 + 8, 2.0f + depth - 2);
    mb.SetColor(Vec3(0.78f, 0.74f, 0.66f));
    mb.Box({(hall0 + hall1) / 2, 3.5f, 0}, {hall1 - hall0, 7.0f, hz * 1.5f});
    mb.SetColor(Vec3(0.55f, 0.75f, 0.85f));
    mb.Box({hall0 - 0.05f, 2.2f, 0}, {0.1f, 3.6f, hz * 1.3f});
    mb.SetColor(Vec3(0.95f, 0.8f, 0.15f));
    mb.Box({hall0 - 0.15f, 5.6f, 0}, {0.1f, 1.2f, 8.0f});  // the name board
    auto* go = Child(s, "Terminal Hall", parent);
    go->AddComponent<eng::MeshRenderer>(mb.Build(), Painted())->SetStatic(true);
}

void AddBay(eng::Scene& s, eng::Transform* box) {
    eng::MeshBuilder mb;
    mb.SetColor(eng::Vec4(0.95f, 0.95f, 0.95f, 1));
    const float hx = kBayWidth / 2, hz = kBayLength / 2;
    for (float side : {-hx, hx}) mb.Box({side, 0.04f, 0}, {0.25f, 0.02f, kBayLength});
    mb.Box({0, 0.04f, hz}, {kBayWidth + 0.25f, 0.02f, 0.6f});
    // "BUS" blocks along the bay.
    for (float z = -hz + 2; z < hz - 1; z += 3) mb.Box({0, 0.04f, z}, {1.2f, 0.02f, 0.4f});
    Child(s, "Bay", box)->AddComponent<eng::MeshRenderer>(mb.Build(), Painted());
}

eng::GameObject* AddArrows(eng::Scene& s, eng::Transform* parent) {
    eng::MeshBuilder mb;
    mb.SetColor(eng::Vec4(1.0f, 0.82f, 0.08f, 1));
    // Chevrons on the lane leading into the bay.
    for (float z = -kBayLength / 2 - 18; z < -kBayLength / 2 - 1; z += 5) {
        for (float side : {-1.0f, 1.0f}) {
            mb.SetTransform(glm::rotate(glm::translate(eng::Mat4(1), Vec3(side * 0.55f, 0.05f, z)),
                                        side * 0.7f, Vec3(0, 1, 0)));
            mb.Box({0, 0, 0}, {0.3f, 0.02f, 1.6f});
        }
    }
    mb.SetTransform(eng::Mat4(1));
    eng::GameObject* go = Child(s, "Arrows", parent);
    go->AddComponent<eng::MeshRenderer>(mb.Build(), Painted());
    go->SetActive(false);
    return go;
}

struct Terminal {
    eng::GameObject* box = nullptr;
    eng::GameObject* arrows = nullptr;
};

void CommonReferences(TerminalCutSceneBase& t, GameplayContext& c, eng::Transform* pose) {
    t.levelsManager = c.route;
    t.stoppingPose = pose;
    if (c.bus) {
        t._player = c.bus->transform();
        t._busRB = c.bus->GetComponent<eng::Rigidbody>();
        if (eng::Camera* cam = c.bus->GetComponentInChildren<eng::Camera>(true))
            t._cutSceneCamera = cam;
    }
    if (c.route) t._doorButton = c.route->doorButton;
    eng::GameObject* hud = c.scene.Find("GamePlay", true);
    if (!hud) hud = c.scene.Find("Gameplay Canvas", true);
    t._gamePlayCanvas = hud;
    t.guidanceCanvas = c.scene.Find("Guidance Canvas", true);
    if (eng::GameObject* black = c.scene.Find("Black Image for CutScene", true))
        t._blackImage = black->GetComponent<eng::Image>();
}

Terminal BuildTerminal(GameplayContext& c, eng::Transform* root, const CityMap::Place& place) {
    eng::Scene& s = c.scene;
    const Pose pose = LanePose(c.map, place);
    eng::GameObject* site = Child(s, place.id, root);
    site->transform()->SetPositionAndRotation(pose.position, eng::math::Euler(0, pose.heading, 0));
    const float depth = glm::distance(place.position, pose.position) + place.size.y / 2 - 2.0f;
    AddBuildings(s, site->transform(), place.size.x, std::max(depth, 20.0f));
    Terminal out;
    out.arrows = AddArrows(s, site->transform());
    eng::GameObject* box = Child(s, "TerminalBox " + place.id, site->transform());
    box->SetLayer(layers::IgnoreRaycast);
    auto* trigger = box->AddComponent<eng::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetCenter({0, 1.5f, 0});
    trigger->SetSize({kBayWidth + 1.0f, 3.0f, kBayLength + 1.0f});
    AddBay(s, box->transform());
    // The stopping pose: the middle of the bay.
    eng::Transform* stop = Child(s, "Stopping Pose", box->transform())->transform();
    if (place.kind == "departure") {
        auto* t = box->AddComponent<TerminalDeparture>();
        CommonReferences(*t, c, stop);
        // The two end points of the walk off the bus, in the hall's doors.
        eng::GameObject* ends = Child(s, "RandomWayPoints_BusStop2_Dept_Points", box->transform());
        Child(s, "End 0", ends->transform(), {10.5f, 0.1f, -3});
        Child(s, "End 1", ends->transform(), {10.5f, 0.1f, 4});
    } else {
        auto* t = box->AddComponent<FirstTerminal>();
        CommonReferences(*t, c, stop);
        // Our passenger figures are built at their true height.
        t->_pedestrianScale = Vec3(1);
        // Row points and look points; they are lined up on the real bus's doors when it arrives.
        for (int i = 0; i < 2 * kRowPlacesPerDoor; ++i)
            Child(s, PassengerWalkToBus::RowPointName(i), box->transform(),
                  {2.6f + 0.85f * static_cast<float>(i / 2), 0.15f, i % 2 ? -3.0f : 3.0f});
        Child(s, "FrontLookPoint", box->transform(), {1.8f, 0.15f, 3});
        Child(s, "BackLookPoint", box->transform(), {1.8f, 0.15f, -3});
        eng::GameObject* spawns = Child(s, "Spawn Points", box->transform());
        for (int i = 0; i < t->_noOfPedestrians; ++i) {
            eng::GameObject* sp = Child(s, "Spawn Point " + std::to_string(i), spawns->transform(),
                                        {10.0f + 1.2f * static_cast<float>(i % 2), 0.1f,
                                         -4.5f + 1.0f * static_cast<float>(i)});
            sp->transform()->SetLocalRotation(eng::math::Euler(0, -90, 0));
            t->_spawnPoints.push_back(sp->transform());
        }
        t->_pedestirnaHolder = Child(s, "Passengers", box->transform())->transform();
        t->_navigationMarker = out.arrows;
    }
    out.box = box;
    return out;
}

/// A clip for the camera object itself: from `from` to `to` (local position and Euler angles) in
/// `seconds`, eased.
std::shared_ptr<eng::AnimationClip> Shot(std::string name, Vec3 p0, Vec3 r0, Vec3 p1, Vec3 r1,
                                         float seconds) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = std::move(name);
    clip->SetPositionKeys("", {{0.0f, p0}, {seconds, p1}}, true);
    clip->SetRotationKeys("", {{0.0f, r0}, {seconds, r1}}, true);
    clip->SetLength(seconds);
    return clip;
}

/// The cut-scene camera: the bus's first camera (a terminal takes the first one it finds), with
/// its animator on the camera's own object.
void AddCutSceneCamera(eng::Scene& s, eng::GameObject* bus) {
    eng::GameObject* go = s.CreateObject("Terminal Camera", bus->transform());
    go->transform()->SetAsFirstSibling();
    auto* cam = go->AddComponent<eng::Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 900;
    cam->depth = 2;
    auto* animator = go->AddComponent<eng::Animator>();
    const auto& buses = eng::DataAssets::Get<BusSelection>().buses;
    // The camera stays between the bus and the hall, under the canopy's roof, so nothing of the
    // terminal stands in front of it.
    for (size_t i = 0; i < buses.size(); ++i) {
        const float half = buses[i].body.length / 2;
        // From ahead of the bus's door side, back along both queues and doors.
        animator->AddState("PickUpAnimation" + std::to_string(i),
                           Shot("PickUpAnimation" + std::to_string(i), {4.5f, 3.3f, half + 11},
                                {12, 192, 0}, {8.5f, 2.4f, half + 4}, {9, 226, 0}, 7.0f));
    }
    // From behind the bus, the walk from the front door to the hall.
    animator->AddState(TerminalDeparture::departureParameterName,
                       Shot(TerminalDeparture::departureParameterName, {7.5f, 3.2f, -15},
                            {10, 345, 0}, {9.0f, 2.6f, -10}, {8, 330, 0}, 5.0f));
    go->SetActive(false);
}

void AddBlackImage(eng::Scene& s) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* canvas = t.MakeCanvas(s, "Cut-scene Fade Canvas", 40);
    eng::Image* black = t.MakeBackdrop(canvas->transform(), "Black Image for CutScene");
    black->color = eng::Vec4(0, 0, 0, 1);
    black->gameObject()->SetActive(false);
}

/// Where terminal passengers walk to when they get off at a stop: beside the stop where the
/// route lets them out (the drop-off stop on a route without pick-ups and on level 1, whose
/// pick-ups are skipped once its terminal boarding is done; else the first pick-up stop).
void AddGetOffPoints(eng::Scene& s, const RouteDesign& r, const AllLevels& e) {
    eng::Transform* stop = nullptr;
    if (r.level == 0 || r.SkipFirstStop || e.busStops1.empty()) {
        if (e.busStops2) stop = e.busStops2->transform()->parent();
    } else if (e.busStops1.front()) {
        stop = e.busStops1.front()->transform()->parent();
    }
    if (!stop) return;
    eng::GameObject* ends = Child(s, "Terminal_Departure_Points_FromStop", stop);
    Child(s, "End 0", ends->transform(), {7.5f, 0.15f, -7});
    Child(s, "End 1", ends->transform(), {7.5f, 0.15f, 10});
}

}  // namespace

void BuildTerminals(GameplayContext& c) {
    FillPedestrianTemplates(eng::DataAssets::Get<PedestriansDataContainer>());
    AddBlackImage(c.scene);
    if (c.bus) AddCutSceneCamera(c.scene, c.bus);
    eng::GameObject* root = c.scene.CreateObject("Terminals");
    std::vector<std::pair<std::string, Terminal>> built;
    for (const CityMap::Place& place : c.map.terminals) {
        Terminal t = BuildTerminal(c, root->transform(), place);
        if (c.route) c.route->terminalCutSceneBases.push_back(t.box);
        built.emplace_back(place.id, t);
    }
    if (!c.route) return;
    auto find = [&](const std::optional<std::string>& id) -> const Terminal* {
        if (!id) return nullptr;
        for (auto& [name, t] : built)
            if (name == *id) return &t;
        return nullptr;
    };
    const auto& routes = CareerRoutes();
    for (size_t i = 0; i < routes.size() && i < c.route->allLevels.size(); ++i) {
        AllLevels& e = c.route->allLevels[i];
        if (const Terminal* t = find(routes[i].plannedPickupTerminal)) {
            e.IsTerminalPresent = true;
            e.TerminalBox = t->box;
            e.TerminalPointNearestToRoad = t->box->transform();
            e.Arrows = t->arrows;
            AddGetOffPoints(c.scene, routes[i], e);
        }
        if (const Terminal* t = find(routes[i].plannedDepartureTerminal)) {
            e.SkipLastStop = true;
            e.DeparturePointNearestToRoad = t->box->transform();
            if (!e.Arrows) e.Arrows = t->arrows;
        }
    }
}
