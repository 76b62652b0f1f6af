/*
 * Builds the collision shapes that go with the drawn city. BuildCityColliders finds the river's x
 * range, then each Add function hangs one child under the root: meshes for ground and roads, boxes
 * for buildings, railings and the water trigger. The layer on each child, and the tag on buildings
 * and railings, sort what is hit. Heights and offsets such as the river bed at -4 repeat numbers
 * from CityBuilder.cpp without a shared constant, so both files must change together.
 */
#include "game/city/CityColliders.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/city/RoadGeometry.h"
#include "game/core/Layers.h"

namespace {

using eng::Vec2;
using eng::Vec3;

eng::GameObject* Child(eng::Scene& s, const char* name, eng::GameObject* parent, int layer,
                       const char* tag = nullptr) {
    auto* go = s.CreateObject(name, parent->transform());
    go->SetLayer(layer);
    if (tag) go->SetTag(tag);
    return go;
}

// Without a turn the collider goes straight onto go, so one object can carry many boxes. The
// centre is in city coordinates, which is why callers leave the group object unmoved.
void Box(eng::GameObject* go, Vec3 center, Vec3 size, float yawDegrees = 0) {
    if (yawDegrees == 0) {
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetCenter(center);
        box->SetSize(size);
        return;
    }
    // A turned box needs its own object (box colliders are aligned with their object).
    auto* holder = go->scene()->CreateObject("box", go->transform());
    // The collider sits on the holder, so layer and tag have to be copied for a turned box to
    // count as the same kind of obstacle.
    holder->SetLayer(go->layer());
    holder->SetTag(go->tag());
    holder->transform()->SetPosition(center);
    holder->transform()->SetEulerAngles({0, yawDegrees, 0});
    holder->AddComponent<eng::BoxCollider>()->SetSize(size);
}

// Uses the same RoadGeometry as the navigation mesh. The village flag is not passed in, so the
// surface does not depend on it.
void AddRoads(eng::Scene& s, eng::GameObject* root, const CityMap& map) {
    const RoadGeometry g = RoadGeometry::Build(map);
    auto mesh = std::make_shared<eng::CollisionMesh>();
    mesh->vertices = g.vertices;
    mesh->indices.assign(g.indices.begin(), g.indices.end());
    Child(s, "Road Surface", root, layers::Road)->AddComponent<eng::MeshCollider>()->SetMesh(mesh);
}

// Takes corners in order around the quad and stores the triangles a-c-b and a-d-c, which makes the
// ground quads face up. With four vertices already present the new indices are 4, 6, 5 and 4, 7,
// 6.
void AddQuad(eng::CollisionMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void AddGround(eng::Scene& s, eng::GameObject* root, const CityMap& map, float riverWest,
               float riverEast) {
    // Meshes rather than boxes: wheel and ground rays against kilometre-long boxes are imprecise.
    auto mesh = std::make_shared<eng::CollisionMesh>();
    // The 100 m beyond the map edge equals the margin in CityMap::Contains: a 1500 m map gets
    // ground out to 850 m.
    const float hx = map.size.x / 2 + 100, hz = map.size.y / 2 + 100, bed = -4.0f;
    AddQuad(*mesh, {-hx, 0, -hz}, {riverWest, 0, -hz}, {riverWest, 0, hz}, {-hx, 0, hz});
    AddQuad(*mesh, {riverEast, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {riverEast, 0, hz});
    AddQuad(*mesh, {riverWest, bed, -hz}, {riverEast, bed, -hz}, {riverEast, bed, hz},
            {riverWest, bed, hz});
    // The banks, so a bus in the river cannot drive out under the ground.
    AddQuad(*mesh, {riverWest, bed, -hz}, {riverWest, bed, hz}, {riverWest, 0, hz},
            {riverWest, 0, -hz});
    // The corners run the opposite way along z from the west bank, so that both banks face the
    // water.
    AddQuad(*mesh, {riverEast, bed, hz}, {riverEast, bed, -hz}, {riverEast, 0, -hz},
            {riverEast, 0, hz});
    Child(s, "Ground", root, layers::Default)->AddComponent<eng::MeshCollider>()->SetMesh(mesh);
}

void AddBuildings(eng::Scene& s, eng::GameObject* root, const CityMap& map, bool village) {
    auto* buildings = Child(s, "Buildings", root, layers::Environment, tags::Env);
    for (const auto& b : map.buildings) {
        if (!village && map.InVillage(b.center)) continue;
        // Centring at half the height puts the base at street level. The box ends at b.height, so
        // gables and rooftop boxes have no collider.
        Box(buildings, {b.center.x, b.height / 2, b.center.y}, {b.size.x, b.height, b.size.y},
            b.rotation);
    }
}

void AddBridgeRailings(eng::Scene& s, eng::GameObject* root, const CityMap& map) {
    auto* railings = Child(s, "Bridge Railings", root, layers::Environment, tags::Env);
    for (const auto& r : map.roads) {
        if (!r.bridge) continue;
        // Only over the water: at the ends the railings would stand in the junctions.
        Vec2 a, b;
        BridgeSpan(map, r, 4.0f, a, b);
        const Vec2 dir = glm::normalize(b - a), right(dir.y, -dir.x);
        // The angle is measured from +z towards +x because the box's length lies along z: a bridge
        // running east gives 90 degrees.
        const float yaw = std::atan2(dir.x, dir.y) * eng::math::kRad2Deg;
        for (float side : {-1.0f, 1.0f}) {
            // A 10 m road puts the railings 5 + 1.2 = 6.2 m from the centre line, where
            // CityBuilder.cpp draws them.
            const Vec2 c = (a + b) * 0.5f + right * side * (r.width / 2 + 1.2f);
            Box(railings, {c.x, 0.5f, c.y}, {0.3f, 1.0f, glm::length(b - a)}, yaw);
        }
    }
}

void AddWater(eng::Scene& s, eng::GameObject* root, const CityMap& map, float riverWest,
              float riverEast) {
    // Entered when a vehicle drops into the river; the recovery crane listens on it.
    auto* water = Child(s, "River Water", root, layers::Water);
    auto* box = water->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    // The trigger's top is the water surface and it reaches 2 m down: a level of -1.5 gives -3.5
    // to -1.5, just above the bed.
    box->SetCenter({(riverWest + riverEast) / 2, map.waterLevel - 1.0f, 0});
    box->SetSize({riverEast - riverWest, 2.0f, map.size.y});
}

}  // namespace

eng::GameObject* BuildCityColliders(eng::Scene& scene, const CityMap& map, bool village) {
    // A map without a river gets an empty channel far outside the map.
    float riverWest = 1e6f, riverEast = 1e6f + 1;
    map.RiverSpan(riverWest, riverEast);
    auto* root = scene.CreateObject("City Colliders");
    AddGround(scene, root, map, riverWest, riverEast);
    AddRoads(scene, root, map);
    AddBuildings(scene, root, map, village);
    AddBridgeRailings(scene, root, map);
    AddWater(scene, root, map, riverWest, riverEast);
    return root;
}
