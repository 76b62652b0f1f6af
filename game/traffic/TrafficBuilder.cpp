/*
 * Fills a level with traffic and walkers from the city's data. The context overload decides
 * whether the level gets any; the other one sets the layer collision rules, then builds lane
 * loops, village cars, the car pool with its spawner, the traffic-free zones and finally the
 * pedestrians. Order matters: village cars read the Route that their lane loop carries, and the
 * pool needs its templates before it can build cars. Looks, sizes and speeds derive from a variant
 * number, so the same number gives the same car or walker.
 */
#include "game/traffic/TrafficBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/Figure.h"
#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "game/audio/TrafficSoundsDriving.h"
#include "game/city/CityMap.h"
#include "game/city/CityTrafficDebugView.h"
#include "game/city/FigureLook.h"
#include "game/core/GameMode.h"
#include "game/core/Layers.h"
#include "game/level/GameplayContext.h"
#include "game/traffic/AiCarEngine.h"
#include "game/traffic/AiDisabler.h"
#include "game/traffic/PedestrianMover.h"
#include "game/traffic/PedestrianWayPoint.h"
#include "game/traffic/RagDollManager.h"
#include "game/traffic/RandomTrafficSpawner.h"
#include "game/traffic/Route.h"
#include "game/traffic/StrandedCarRemover.h"
#include "game/traffic/TrafficNames.h"
#include "game/traffic/TrafficSpawner.h"
#include "game/traffic/VillagerVisibility.h"
#include "game/traffic/VisibilityMove.h"
#include "packages/vehicle/AIDriver.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/Waypoints.h"

namespace {

using eng::Vec3;

// Also widens the spawner's search a little, since it adds the trigger's radius to its own.
constexpr float kWaypointRadius = 0.6f;

// Proportions shared by a car's mesh and its physics. body and cabin are heights, cabinShare is
// the cabin's part of the length. A Pickup 5.1 long has a cabin of about 1.68 with 2.3 left free
// behind it. cabinShare and cabinBack together must stay below 1, or the cabin would stick out
// over the front.
struct Shape {
    const char* name;
    float length, width, body, cabin, cabinShare, mass;
    float cabinBack;  // share of the length behind the cabin's back edge
};
const Shape kShapes[] = {
    {"Hatchback", 3.9f, 1.72f, 0.72f, 0.62f, 0.55f, 1150, 0.08f},
    {"Sedan", 4.6f, 1.8f, 0.7f, 0.6f, 0.45f, 1350, 0.22f},
    {"Van", 4.9f, 1.95f, 1.0f, 0.95f, 0.75f, 1900, 0.02f},
    {"Pickup", 5.1f, 1.9f, 0.85f, 0.7f, 0.33f, 1700, 0.45f},
};
const Vec3 kPaints[] = {{0.78f, 0.12f, 0.12f}, {0.12f, 0.3f, 0.7f},  {0.92f, 0.92f, 0.9f},
                        {0.15f, 0.15f, 0.17f}, {0.95f, 0.75f, 0.1f}, {0.2f, 0.55f, 0.3f},
                        {0.6f, 0.62f, 0.66f}};

/// A car's look in one mesh (one draw call): body, cabin with windows, wheels and lamps.
std::shared_ptr<eng::Mesh> CarMesh(const Shape& s, Vec3 paint) {
    // Keyed by the shape's address and the exact paint values, so callers must pass entries of
    // kShapes, not copies on the stack. Cars with the same shape and paint share one mesh, which
    // the cache keeps alive for the whole run.
    static std::map<std::tuple<const Shape*, float, float, float>, std::shared_ptr<eng::Mesh>>
        cache;
    // A reference to the map's slot: a new key starts out null, and assigning the finished mesh at
    // the end stores it in the cache.
    auto& mesh = cache[{&s, paint.x, paint.y, paint.z}];
    if (mesh) return mesh;
    eng::MeshBuilder b;
    const float wheelR = 0.33f, floor = 0.3f;
    b.SetColor(paint);
    b.Box({0, floor + s.body * 0.5f, 0}, {s.width, s.body, s.length});
    const float cabinLen = s.length * s.cabinShare;
    // The front is +Z, so this counts from the rear bumper forward. For the Sedan it is -2.3 +
    // 1.012 + 1.035 = -0.253: the cabin sits a little behind the middle.
    const float cabinZ = -s.length * 0.5f + s.length * s.cabinBack + cabinLen * 0.5f;
    b.Box({0, floor + s.body + s.cabin * 0.5f, cabinZ}, {s.width * 0.92f, s.cabin, cabinLen});
    b.SetColor(Vec3(0.18f, 0.24f, 0.3f));  // glass bands round the cabin
    // Slightly wider and longer than the cabin, so the glass stands proud of it on every side
    // instead of sharing its faces and flickering. On the Van that is about 2 cm at each flank.
    b.Box({0, floor + s.body + s.cabin * 0.55f, cabinZ},
          {s.width * 0.94f, s.cabin * 0.5f, cabinLen * 1.02f});
    b.SetColor(Vec3(0.08f, 0.08f, 0.08f));
    // CarSetup uses the same 0.75 and 0.1 insets for the axles and the track; change them
    // together, or the drawn wheels will stand apart from the simulated ones. These boxes are part
    // of the single body mesh, so they neither spin nor steer.
    const float axle = s.length * 0.5f - 0.75f;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-axle, axle})
            b.Box({x * (s.width * 0.5f - 0.1f), wheelR, z}, {0.24f, wheelR * 2, wheelR * 2});
    b.SetColor(Vec3(1.0f, 0.95f, 0.75f));
    for (float x : {-1.0f, 1.0f})
        b.Box({x * (s.width * 0.5f - 0.25f), floor + s.body * 0.6f, s.length * 0.5f},
              {0.3f, 0.14f, 0.04f});
    b.SetColor(Vec3(0.8f, 0.05f, 0.05f));
    for (float x : {-1.0f, 1.0f})
        b.Box({x * (s.width * 0.5f - 0.25f), floor + s.body * 0.6f, -s.length * 0.5f},
              {0.3f, 0.14f, 0.04f});
    mesh = b.Build();
    return mesh;
}

// Starts from the package's traffic car and replaces what depends on the shape. Both car builders
// use it, so a change here reaches pool cars and village cars alike.
pkg::vehicle::VehicleSetup CarSetup(const Shape& s) {
    pkg::vehicle::VehicleSetup setup = pkg::vehicle::TrafficCar();
    setup.name = std::string("Traffic ") + s.name;
    setup.mass = s.mass;
    setup.bodySize = {s.width, s.body + s.cabin, s.length};
    // Lifts the box so that its underside is 0.3 above the ground, the floor height drawn in
    // CarMesh. A Sedan's box is 1.3 high and centred at 0.95.
    setup.bodyCenter = {0, 0.3f + (s.body + s.cabin) * 0.5f, 0};
    setup.frontAxleZ = s.length * 0.5f - 0.75f;
    setup.rearAxleZ = -setup.frontAxleZ;
    setup.halfTrack = s.width * 0.5f - 0.1f;
    setup.layer = layers::Traffic;
    setup.tag = traffic::AiTag;
    setup.bodyTrigger = true;  // the horn listens on it
    return setup;
}

eng::GameObject* Child(eng::Scene& scene, const std::string& name, eng::Transform* parent) {
    return scene.CreateObject(name, parent);
}

// Heading in degrees from +Z towards +X, with the map's y standing for world z; hence x comes
// first in atan2. A point straight along +X gives 90, one along +Z gives 0.
float YawTo(eng::Vec2 from, eng::Vec2 to) {
    return std::atan2(to.x - from.x, to.y - from.y) * eng::math::kRad2Deg;
}

/// Lane waypoints: small triggers on their loop's waypoint layer, each facing the next point.
eng::GameObject* BuildLaneLoop(eng::Scene& scene, const CityTraffic::Loop& loop,
                               eng::Transform* parent) {
    eng::GameObject* go = Child(scene, loop.id, parent);
    auto* container = go->AddComponent<pkg::vehicle::WaypointContainer>();
    // Loops with any layer value but 1 go to the second layer. The spawner searches the two layers
    // with different probes.
    const int layer = loop.layer == 1 ? traffic::WayPointLayer1 : traffic::WayPointLayer2;
    const size_t n = loop.points.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the loop: the last point faces the first.
        const eng::Vec2 p = loop.points[i], next = loop.points[(i + 1) % n];
        // Points float 0.5 above the ground; BuildAiCar takes the same 0.5 off again when it
        // stands a car on one.
        pkg::vehicle::Waypoint* wp = container->Add(Vec3(p.x, 0.5f, p.y));
        eng::GameObject* point = wp->gameObject();
        point->SetLayer(layer);
        point->transform()->SetRotation(eng::math::Euler(0, YawTo(p, next), 0));
        auto* trigger = point->AddComponent<eng::SphereCollider>();
        trigger->SetRadius(kWaypointRadius);
        trigger->SetTrigger(true);
    }
    // Done after the points exist, because the Route copies the list of children. Other kinds of
    // loop get no Route, so an AiCarEngine has nothing to follow on them.
    if (loop.kind == "village") {
        auto* route = go->AddComponent<Route>();
        for (eng::Transform* t : go->transform()->children()) route->pathTransforms.push_back(t);
    }
    return go;
}

eng::GameObject* BuildWalkLoop(eng::Scene& scene, const CityTraffic::Loop& loop,
                               eng::Transform* parent) {
    eng::GameObject* go = Child(scene, loop.id, parent);
    auto* way = go->AddComponent<PedestrianWayPoint>();
    way->pathTransforms.push_back(go->transform());  // the loop's own transform is skipped
    for (eng::Vec2 p : loop.points) {
        eng::GameObject* point = Child(scene, "Point", go->transform());
        point->transform()->SetPosition(Vec3(p.x, 0.15f, p.y));
        way->pathTransforms.push_back(point->transform());
    }
    return go;
}

const Vec3 kShirts[] = {{0.8f, 0.2f, 0.2f},   {0.2f, 0.45f, 0.75f}, {0.95f, 0.85f, 0.3f},
                        {0.3f, 0.6f, 0.35f},  {0.55f, 0.3f, 0.6f},  {0.9f, 0.9f, 0.88f},
                        {0.95f, 0.5f, 0.15f}, {0.25f, 0.25f, 0.28f}};
const Vec3 kTrousers[] = {
    {0.2f, 0.22f, 0.3f}, {0.35f, 0.3f, 0.25f}, {0.12f, 0.12f, 0.14f}, {0.45f, 0.45f, 0.5f}};
const Vec3 kSkins[] = {{0.93f, 0.76f, 0.62f}, {0.55f, 0.38f, 0.28f}, {0.78f, 0.6f, 0.45f}};

}  // namespace

// Builds one pool car at the origin; the spawner gives it a place in the street later. A negative
// variant looks like variant 0, though its name keeps the number it was given.
eng::GameObject* BuildTrafficCar(eng::Scene& scene, int variant, eng::Transform* parent) {
    const size_t v = static_cast<size_t>(std::max(0, variant));
    const Shape& shape = kShapes[v % std::size(kShapes)];
    // Adding v / 4 shifts the colours on each round through the four shapes. Variants 0 to 3 take
    // paints 0 to 3, but variant 4, again a Hatchback, takes paint 5, and variant 6 wraps round to
    // paint 0.
    const Vec3 paint = kPaints[(v / std::size(kShapes) + v) % std::size(kPaints)];
    eng::GameObject* car = pkg::vehicle::BuildVehicle(scene, CarSetup(shape), Vec3(0), 0, parent);
    car->SetName(CarSetup(shape).name + " " + std::to_string(variant));
    car->AddComponent<eng::MeshRenderer>(CarMesh(shape, paint), eng::models::Painted());
    auto* controller = car->GetComponent<pkg::vehicle::VehicleController>();
    controller->externalControl = true;
    auto* driver = car->AddComponent<pkg::vehicle::AIDriver>();
    // A town pace, a little under the bus's so that it rarely has to wait behind a car.
    driver->targetSpeedKmh = 32 + static_cast<float>(v % 4) * 2;
    driver->cornerSpeedKmh = 13;
    driver->reachDistance = 6;
    // Brake for solid things only; waypoints and zones are triggers and ignored by the cast.
    driver->obstacleLayers = eng::kAllLayers & ~layers::Mask(layers::Road);
    auto* move = car->AddComponent<VisibilityMove>();
    move->driver = driver;
    move->controller = controller;
    move->_rb = car->GetComponent<eng::Rigidbody>();
    auto* horn = car->AddComponent<TrafficSoundsDriving>();
    horn->_trafficCar = car;
    horn->vehicleType = TraffiVehicleType::Car;
    car->AddComponent<StrandedCarRemover>();
    return car;
}

// Builds a village car standing on the first point of its route and turned the way that point
// faces. Without a Route, or with an empty one, it is put at the origin with no turn.
eng::GameObject* BuildAiCar(eng::Scene& scene, int variant, eng::GameObject* routeObject,
                            eng::Transform* parent) {
    const Shape& shape = kShapes[static_cast<size_t>(std::max(0, variant)) % std::size(kShapes)];
    auto* route = routeObject->GetComponent<Route>();
    const auto nodes =
        route ? route->Nodes(routeObject->transform()) : std::vector<eng::Transform*>{};
    const Vec3 at = nodes.empty() ? Vec3(0) : nodes[0]->position() - Vec3(0, 0.5f, 0);
    const float yaw = nodes.empty() ? 0 : eng::math::EulerAngles(nodes[0]->rotation()).y;
    eng::GameObject* car = pkg::vehicle::BuildVehicle(scene, CarSetup(shape), at, yaw, parent);
    car->SetName(std::string("AiCar ") + shape.name + " " + std::to_string(variant));
    car->AddComponent<eng::MeshRenderer>(
        CarMesh(shape, kPaints[static_cast<size_t>(variant + 3) % std::size(kPaints)]),
        eng::models::Painted());
    // This car drives its wheels itself: the package's controller stays off.
    car->GetComponent<pkg::vehicle::VehicleController>()->SetEnabled(false);
    auto* engine = car->AddComponent<AiCarEngine>();
    engine->route = route;
    engine->path = routeObject->transform();
    // The car already stands on node 0, so it heads for node 1. A route with a single point leaves
    // only node 0 to aim at.
    engine->currentNode = nodes.size() > 1 ? 1 : 0;
    engine->rb = car->GetComponent<eng::Rigidbody>();
    eng::Transform* t = car->transform();
    // The result is used without a test, so these names must match the wheel objects that
    // BuildVehicle creates.
    auto wheel = [&](const char* name) {
        return t->Find(name)->gameObject()->GetComponent<eng::WheelCollider>();
    };
    engine->wheelFl = wheel("Wheel_FL");
    engine->wheelFr = wheel("Wheel_FR");
    engine->wheelBl = wheel("Wheel_BL");
    engine->wheelBr = wheel("Wheel_BR");
    engine->fLTire = t->Find("Wheel_FL");
    engine->fRTire = t->Find("Wheel_FR");
    engine->downDistance = 1.5f;
    engine->roads = layers::Mask(layers::Road);
    engine->mesh = car->GetComponent<eng::MeshRenderer>();
    // The component's own defaults (40 N m, 100 km/h) barely move a car this heavy; these give
    // a village pace: about 25 km/h, braking firmly, looking a car's length ahead.
    engine->maxTorque = 420;
    engine->maxSpeed = 25;
    engine->maxBreakingTorque = 1600;
    engine->maxSteerAngle = 35;
    engine->turnSpeed = 5;
    engine->distanceFromWayPoint = 4;
    // Starts 0.1 ahead of the front bumper, outside the car's own body: 2.05 from the middle for a
    // Hatchback 3.9 long.
    engine->frontSensorPos = {0, 0.7f, shape.length * 0.5f + 0.1f};
    engine->sensorLenght = 9;
    // At 0.4 of the width the side sensors stay just inside the flanks: 0.688 for a Hatchback
    // whose half width is 0.86.
    engine->frontSideSensorPos = shape.width * 0.4f;
    engine->boxSize = {0.4f, 0.4f, 0.4f};
    // Measured from the car's middle, this passes the flank by 0.6; a Hatchback gets 1.46.
    engine->boxSensorLength = shape.width * 0.5f + 0.6f;
    return car;
}

// Dresses a figure, gives it a trigger capsule and a body, sets it on its loop and wires up the
// reaction to the bus. loop is expected to come from BuildWalkLoop, which puts the
// PedestrianWayPoint on it.
eng::GameObject* BuildPedestrian(eng::Scene& scene, int variant, eng::GameObject* loop, int start,
                                 eng::Transform* parent) {
    const size_t v = static_cast<size_t>(std::max(0, variant));
    const Vec3 shirt = kShirts[v % std::size(kShirts)];
    // Different divisors keep shirt, trousers and skin from changing in step, so neighbours
    // differ. Variant 7 gets shirt 7, trousers 2, skin 0 and a height of 1.63 m.
    const Vec3 trousers = kTrousers[(v / 3) % std::size(kTrousers)];
    const Vec3 skin = kSkins[(v / 2) % std::size(kSkins)];
    const float height = 1.58f + 0.05f * static_cast<float>(v % 6);
    eng::GameObject* root = eng::BuildFigure(scene, "Pedestrian " + std::to_string(variant), parent,
                                             DressFigure({shirt, trousers, skin}), height);
    root->SetTag(traffic::PedestrianTag);
    root->SetLayer(layers::Pedestrian);
    auto* body = root->AddComponent<eng::CapsuleCollider>();
    body->SetRadius(0.35f);
    body->SetHeight(height);
    body->SetCenter(Vec3(0, height * 0.5f, 0));
    // As a trigger the capsule reports the bus without pushing back against it; RagDollManager
    // decides from that report what happens.
    body->SetTrigger(true);
    auto* rb = root->AddComponent<eng::Rigidbody>();
    // Built as RagDollModeOff leaves it at Start, so a hundred walkers waking together do not
    // each have their body rebuilt in the level's first frame.
    rb->SetMass(70);
    rb->SetKinematic(false);
    // A trigger rests on nothing, so with gravity on, the walker would sink through the pavement.
    rb->SetUseGravity(false);
    auto* anim = root->GetComponent<eng::Animator>();
    anim->Play("Walk");
    auto* mover = root->AddComponent<PedestrianMover>();
    mover->pedestrianWayPoint = loop->GetComponent<PedestrianWayPoint>();
    mover->path = loop->transform();
    mover->currentPoint = start;
    mover->speed = 1.2f + 0.05f * static_cast<float>(v % 5);
    // Keep to the sidewalk's middle and walk on it, not in it.
    mover->offset = Vec3(0, 0, 0);
    // Called only once the loop, the starting point and the offset are set on the mover.
    mover->PlaceOnLoop();
    auto* ragdoll = root->AddComponent<RagDollManager>();
    ragdoll->anim = anim;
    ragdoll->mainCollider = body;
    ragdoll->mainRb = rb;
    // The visibility component goes on the torso's visual object, not on the root. A figure
    // without that node simply gets none.
    if (eng::Transform* torso = root->transform()->Find("Hips/Torso/TorsoVisual")) {
        auto* seen = torso->gameObject()->AddComponent<VillagerVisibility>();
        seen->animator = anim;
    }
    return root;
}

void BuildTraffic(eng::Scene& scene, const CityTraffic& data, eng::GameObject* bus, bool village,
                  const TrafficOptions& options) {
    // Waypoint triggers are only ever searched for, never touched.
    for (int wp : {traffic::WayPointLayer1, traffic::WayPointLayer2})
        for (int other = 0; other < 32; ++other) eng::Physics::IgnoreLayerCollision(wp, other);
    // A walking figure only ever answers the bus; a hundred of them pairing with the pavement,
    // the zones and each other would cost the broadphase thousands of pairs every step.
    for (int other = 0; other < 32; ++other)
        if (other != layers::Player) eng::Physics::IgnoreLayerCollision(layers::Pedestrian, other);

    BuildCityTrafficDebugView(scene, data);
    eng::GameObject* lanes = Child(scene, "Lane Loops", nullptr);
    std::vector<eng::GameObject*> villageRoutes;
    for (const CityTraffic::Loop& loop : data.laneLoops) {
        // Village loops are left out completely where the level has no village, so neither cars
        // nor the spawner can find them there.
        if (loop.kind == "village" && !village) continue;
        eng::GameObject* go = BuildLaneLoop(scene, loop, lanes->transform());
        if (loop.kind == "village") villageRoutes.push_back(go);
    }

    eng::GameObject* trafficRoot = Child(scene, "Traffic", nullptr);
    trafficRoot->SetTag(traffic::TrafficParentTag);
    Child(scene, traffic::TrafficHolderName, trafficRoot->transform());
    // The village's own cars: the toll plazas' traffic switch swaps this set with the city's.
    eng::GameObject* villageCars = Child(scene, "Village Traffic", trafficRoot->transform());
    if (options.villageCars) {
        int k = 0;
        for (eng::GameObject* route : villageRoutes)
            BuildAiCar(scene, k++, route, villageCars->transform());
    }

    // The pool comes from DataAssets by reference and may already hold templates from an earlier
    // build. They depend on nothing but their index, so they are remade only when the number of
    // cars differs.
    auto& pool = eng::DataAssets::Get<TrafficSpawner>();
    if (static_cast<int>(pool.templates.size()) != options.cars) {
        pool.templates.clear();
        for (int i = 0; i < options.cars; ++i)
            pool.templates.push_back([i](eng::Scene& s, eng::Transform* parent) {
                return BuildTrafficCar(s, i, parent);
            });
    }
    eng::GameObject* spawnerGo = Child(scene, "Random Traffic Spawner", nullptr);
    auto* spawner = spawnerGo->AddComponent<RandomTrafficSpawner>();
    spawner->_trafficSpawner = &pool;
    // With no bus the pointer stays null and the spawner's passes place nothing.
    spawner->_playerTransform = bus ? bus->transform() : nullptr;
    // Offsets are in the bus's own axes: 80 ahead, 70 behind, and 70 to either side, 20 ahead.
    spawner->_offset1 = {0, 0, 80};
    spawner->_offset2 = {0, 0, -70};
    spawner->_offset3 = {-70, 0, 20};
    spawner->_offset4 = {70, 0, 20};
    spawner->_wayPointLayer1 = layers::Mask(traffic::WayPointLayer1);
    spawner->_wayPointLayer2 = layers::Mask(traffic::WayPointLayer2);
    spawner->_Ailayer = layers::Mask(layers::Traffic);
    // A quarter of the pool per probe, rounded up: 10 cars give 3, so the four probes together may
    // ask for 12. At least one is kept even for an empty pool.
    spawner->carsPerPoint = std::max(1, (options.cars + 3) / 4);
    // The pool's cars are built with the scene, not in its first frame (some 12 ms of meshes,
    // wheels and bodies).
    pool.InstantiateAllCars(scene);

    eng::GameObject* zones = Child(scene, "Traffic Free Zones", nullptr);
    for (const CityTraffic::Zone& z : data.freeZones) {
        eng::GameObject* go = Child(scene, z.id, zones->transform());
        go->SetLayer(layers::IgnoreRaycast);
        // Centred at height 2 with a height of 4, the box reaches from the ground up to 4.
        go->transform()->SetPosition(Vec3(z.center.x, 2, z.center.y));
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize(Vec3(z.size.x, 4, z.size.y));
        box->SetTrigger(true);
        go->AddComponent<AiDisabler>();
    }

    eng::GameObject* people = Child(scene, "Pedestrians", nullptr);
    people->SetTag(traffic::PedParentTag);
    eng::GameObject* walks = Child(scene, "Sidewalk Loops", nullptr);
    const Vec3 at = bus ? bus->transform()->position() : Vec3(0);
    // Walkers are made only on the loops nearest the bus's position at build time, or nearest the
    // origin without a bus.
    const auto nearest = data.NearestSidewalkLoops({at.x, at.z}, options.pedestrianLoops);
    // Also protects the division below from an empty list. The parent objects for people and loops
    // exist by now and simply stay empty.
    if (nearest.empty() || options.pedestrians <= 0) return;
    // Rounded up, so the last loops may get fewer. 100 walkers on 8 loops means 13 each: seven
    // loops take 91 and the last one the remaining 9.
    const int perLoop = (options.pedestrians + static_cast<int>(nearest.size()) - 1) /
                        static_cast<int>(nearest.size());
    int made = 0;
    for (int index : nearest) {
        const CityTraffic::Loop& loop = data.sidewalkLoops[static_cast<size_t>(index)];
        eng::GameObject* go = BuildWalkLoop(scene, loop, walks->transform());
        const int n = static_cast<int>(loop.points.size());
        // made runs on across loops, serving both as the overall limit and as the variant, so
        // walkers on different loops differ too. Starts are spread evenly: 4 walkers on 20 points
        // begin at 0, 5, 10 and 15. With more walkers than points, some share a start.
        for (int k = 0; k < perLoop && made < options.pedestrians; ++k, ++made)
            BuildPedestrian(scene, made, go, k * n / perLoop, people->transform());
    }
}

// Leaves the level without any traffic objects, walkers included, when a career level is marked as
// having none or when the map has no lane loops.
void BuildTraffic(GameplayContext& context) {
    if (context.career() && !context.map.traffic.TrafficInCareerLevel(context.choice.level)) return;
    if (context.map.traffic.laneLoops.empty()) return;
    BuildTraffic(context.scene, context.map.traffic, context.bus, HasVillage(context.environment));
}
