#include "game/level/LevelObjects.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "game/city/FigureLook.h"
#include "game/core/Layers.h"
#include "game/level/BusStops.h"
#include "game/level/LevelsManager.h"

namespace {

using eng::Vec3;

// Stop places in the map stand on the pavement; the bus pulls up in the kerb lane beside it.
constexpr float kKerbToLane = 4.0f;
// Where the front door of the chosen bus is, ahead of the bus root's origin.
float g_doorAhead = 3.6f;
// The bay painted on the lane takes the longest bus of the catalogue (13.5 m) with room to spare;
// a bus pulled up in it with its front door beside the shelter stands in the middle.
constexpr float kBayLength = 15.0f;
constexpr float kBayWidth = 3.4f;

const Vec3 kShirts[] = {{0.85f, 0.3f, 0.3f}, {0.25f, 0.55f, 0.85f}, {0.95f, 0.75f, 0.2f},
                        {0.35f, 0.7f, 0.4f}, {0.6f, 0.4f, 0.75f},   {0.9f, 0.55f, 0.3f}};

eng::GameObject* Child(eng::Scene& s, std::string name, eng::Transform* parent,
                       Vec3 local = Vec3(0)) {
    eng::GameObject* go = s.CreateObject(std::move(name), parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

/// A row of points in the stop's space (x: toward the kerb, z: along the road).
void Points(eng::Scene& s, eng::Transform* parent, std::initializer_list<Vec3> locals) {
    int i = 0;
    for (Vec3 p : locals) Child(s, "Point " + std::to_string(i++), parent, p);
}

void AddTrigger(eng::GameObject* go, Vec3 center, Vec3 size) {
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    box->SetCenter(center);
    box->SetSize(size);
}

void AddShelter(eng::Scene& s, eng::Transform* parent) {
    eng::MeshBuilder mb;
    mb.SetColor(Vec3(0.2f, 0.45f, 0.8f));
    mb.Box({0, 2.6f, 0}, {1.6f, 0.12f, 4.2f});  // roof
    mb.SetColor(Vec3(0.3f, 0.32f, 0.36f));
    mb.Box({0.7f, 1.3f, -2.0f}, {0.1f, 2.6f, 0.1f});
    mb.Box({0.7f, 1.3f, 2.0f}, {0.1f, 2.6f, 0.1f});
    mb.SetColor(Vec3(0.75f, 0.85f, 0.9f));
    mb.Box({0.75f, 1.4f, 0}, {0.05f, 1.8f, 3.9f});  // back glass
    mb.SetColor(Vec3(0.55f, 0.4f, 0.25f));
    mb.Box({0.4f, 0.5f, 0}, {0.4f, 0.08f, 3.0f});  // bench
    mb.SetColor(Vec3(0.95f, 0.8f, 0.15f));
    mb.Box({-0.4f, 2.2f, -2.6f}, {0.05f, 0.6f, 0.6f});  // the stop sign
    mb.SetColor(Vec3(0.3f, 0.32f, 0.36f));
    mb.Box({-0.4f, 1.1f, -2.6f}, {0.08f, 2.2f, 0.08f});
    auto* go = Child(s, "Shelter", parent);
    go->AddComponent<eng::MeshRenderer>(mb.Build(), eng::models::Painted())->SetStatic(true);
}

/// The bay painted on the lane: a yellow box with a zig-zag along the kerb side and a bar across
/// its front end, where the bus's nose stops. Dark under-paint a little wider than the lines keeps
/// it readable on white snow. It stays until the bus has served the stop.
void AddBay(eng::Scene& s, eng::Transform* stop) {
    auto* bay = Child(s, "Bay", stop, {0, 0.03f, 0});
    eng::MeshBuilder mb;
    mb.SetColor(eng::Vec4(1.0f, 0.82f, 0.08f, 1));
    const float hx = kBayWidth / 2, hz = kBayLength / 2;
    for (float side : {-hx, hx}) mb.Box({side, 0.01f, 0}, {0.25f, 0.02f, kBayLength});
    mb.Box({0, 0.01f, -hz}, {kBayWidth + 0.25f, 0.02f, 0.25f});
    mb.Box({0, 0.01f, hz}, {kBayWidth + 0.25f, 0.02f, 0.6f});
    for (float z = -hz + 1.5f; z < hz - 1.0f; z += 2.0f)
        mb.Box({hx - 0.6f, 0.01f, z}, {0.9f, 0.02f, 0.22f});
    mb.SetColor(eng::Vec4(0.12f, 0.13f, 0.16f, 1));
    for (float side : {-hx, hx}) mb.Box({side, 0, 0}, {0.5f, 0.02f, kBayLength + 0.25f});
    mb.Box({0, 0, -hz}, {kBayWidth + 0.5f, 0.02f, 0.5f});
    mb.Box({0, 0, hz}, {kBayWidth + 0.5f, 0.02f, 0.85f});
    bay->AddComponent<eng::MeshRenderer>(mb.Build(), eng::models::Painted());
}

/// The parking marker: a square on the lane where the front door stops, beside the shelter. It
/// disappears once the bus stands over it.
void AddParkingMarker(eng::Scene& s, eng::Transform* stop) {
    auto* marker = Child(s, "Parking Marker", stop, {kBayWidth / 2 - 0.9f, 0.04f, g_doorAhead});
    eng::MeshBuilder mb;
    mb.SetColor(eng::Vec4(1.0f, 0.82f, 0.08f, 1));
    for (float side : {-0.6f, 0.6f}) {
        mb.Box({side, 0.01f, 0}, {0.18f, 0.02f, 1.38f});
        mb.Box({0, 0.01f, side}, {1.38f, 0.02f, 0.18f});
    }
    marker->AddComponent<eng::MeshRenderer>(mb.Build(), eng::models::Painted());
    AddTrigger(marker, {0, 1, 0}, {1.0f, 2.0f, 1.0f});
    marker->AddComponent<RectangleDisabler>();
}

/// The stop's trigger covers the bay and a little round it; the stop itself decides whether the
/// bus in it has pulled up (BusStop1::PulledUp).
void AddStopTrigger(eng::GameObject* stop) {
    AddTrigger(stop, {0, 1.5f, 0}, {kBayWidth + 2.0f, 3.0f, kBayLength + 6.0f});
}

eng::GameObject* Passenger(eng::Scene& s, eng::Transform* group, int i, int seed) {
    const Vec3 shirt = kShirts[static_cast<size_t>((seed + i) % 6)];
    const Vec3 trousers = (seed + i) % 2 ? Vec3(0.2f, 0.22f, 0.3f) : Vec3(0.35f, 0.3f, 0.25f);
    const Vec3 skin =
        (seed * 7 + i) % 3 == 0 ? Vec3(0.55f, 0.38f, 0.28f) : Vec3(0.93f, 0.76f, 0.62f);
    const float height = 1.6f + 0.07f * static_cast<float>((seed + 3 * i) % 5);
    return eng::BuildFigure(s, "Passenger " + std::to_string(i), group,
                            DressFigure({shirt, trousers, skin}), height);
}

/// A stop's place on the lane, facing along the road.
void PlaceAtLane(eng::Transform* t, const CityMap::Place& stop) {
    const eng::Quat heading = eng::math::Euler(0, stop.heading, 0);
    t->SetPositionAndRotation(stop.position + heading * Vec3(-kKerbToLane, 0, 0), heading);
}

void BuildPickUpStop(eng::Scene& s, eng::Transform* level, const CityMap::Place& place, int k,
                     int seed, AllLevels& entry, int passengers) {
    eng::GameObject* parent = Child(s, "Stop " + std::to_string(k), level);
    PlaceAtLane(parent->transform(), place);
    // The waiting group walks from its places to the kerb beside the front door.
    eng::GameObject* path = Child(s, "WayPoints", parent->transform());
    Points(s, path->transform(),
           {{kKerbToLane + 1.0f, 0, g_doorAhead + 0.6f}, {kKerbToLane - 0.2f, 0, g_doorAhead}});
    eng::GameObject* stop = Child(s, "BusStop1 " + std::to_string(k), parent->transform());
    stop->SetLayer(layers::IgnoreRaycast);
    AddStopTrigger(stop);
    auto* behaviour = stop->AddComponent<BusStop1>();
    behaviour->doorAhead = g_doorAhead;
    AddBay(s, stop->transform());
    AddParkingMarker(s, stop->transform());
    AddShelter(
        s, Child(s, "Shelter Place", parent->transform(), {kKerbToLane + 1.2f, 0.15f, g_doorAhead})
               ->transform());
    eng::GameObject* departure =
        Child(s, "RandomDepartureWayPoints" + std::to_string(k), parent->transform());
    Points(s, departure->transform(),
           {{kKerbToLane + 2.5f, 0.15f, -8}, {kKerbToLane + 2.5f, 0.15f, 12}});
    // The group and its waiting places along the shelter.
    eng::GameObject* group = Child(s, "Passengers " + std::to_string(k), level);
    PedestrianManager manager;
    // Boarding counts as done when passenger 3 sits, so the group queues back along the shelter
    // from the door with passenger 3 last, and the others are aboard before it.
    for (int i = 0; i < passengers; ++i) {
        eng::GameObject* wait =
            Child(s, "Wait Point " + std::to_string(i), parent->transform(),
                  {kKerbToLane + 0.9f + 0.35f * (i % 2), 0.15f, g_doorAhead - 0.2f - 1.6f * i});
        wait->transform()->SetLocalRotation(eng::math::Euler(0, -90, 0));  // facing the road
        eng::GameObject* p = Passenger(s, group->transform(), i, seed);
        manager.pedestrianLocations.push_back(wait->transform());
        manager.pedestrians.push_back(p);
        manager.pedestrianAnimator.push_back(p->GetComponent<eng::Animator>());
    }
    entry.busStops1.push_back(behaviour);
    entry.pedestrianManager.push_back(std::move(manager));
    entry.pedestriansParent.push_back(group);
}

void BuildDropOffStop(eng::Scene& s, eng::Transform* level, const CityMap::Place& place,
                      AllLevels& entry) {
    eng::GameObject* parent = Child(s, "Drop-off Stop", level);
    PlaceAtLane(parent->transform(), place);
    eng::GameObject* stop = Child(s, "BusStop2", parent->transform());
    stop->SetLayer(layers::IgnoreRaycast);
    AddStopTrigger(stop);
    auto* behaviour = stop->AddComponent<BusStop2>();
    behaviour->doorAhead = g_doorAhead;
    AddBay(s, stop->transform());
    AddParkingMarker(s, stop->transform());
    eng::GameObject* away = Child(s, "RandomWayPoints_BusStop2", parent->transform());
    Points(s, away->transform(),
           {{kKerbToLane + 3.0f, 0.15f, -10}, {kKerbToLane + 3.0f, 0.15f, 14}});
    AddShelter(
        s, Child(s, "Shelter Place", parent->transform(), {kKerbToLane + 1.2f, 0.15f, g_doorAhead})
               ->transform());
    entry.busStops2 = behaviour;
}

}  // namespace

void BuildLevelObjects(eng::Scene& scene, eng::GameObject* levelsRoot, const CityMap& map,
                       const std::vector<RouteDesign>& routes, LevelsManager& route,
                       float doorAhead) {
    g_doorAhead = doorAhead;
    route.allLevels.clear();
    route.levels.clear();
    for (const RouteDesign& r : routes) {
        eng::GameObject* level =
            Child(scene, "Level " + std::to_string(r.level), levelsRoot->transform());
        AllLevels entry;
        entry.IsTerminalPresent = r.IsTerminalPresent;
        entry.SkipFirstStop = r.SkipFirstStop;
        entry.SkipLastStop = r.SkipLastStop;
        eng::GameObject* spawn =
            Child(scene, "Spawn Point", level->transform(), r.spawnPoint.position);
        spawn->transform()->SetRotation(eng::math::Euler(0, r.spawnPoint.heading, 0));
        entry.spawnPoint = spawn->transform();
        for (size_t k = 0; k < r.pickUpStops.size(); ++k)
            BuildPickUpStop(scene, level->transform(), *map.FindPlace(r.pickUpStops[k]),
                            static_cast<int>(k), r.level * 5 + static_cast<int>(k), entry,
                            r.passengersPerGroup);
        BuildDropOffStop(scene, level->transform(), *map.FindPlace(r.dropOffStop), entry);
        level->SetActive(false);
        route.levels.push_back(level);
        route.allLevels.push_back(std::move(entry));
    }
}
