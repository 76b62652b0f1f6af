#include "packages/vehicle/testmap/TestMap.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "packages/vehicle/Waypoints.h"

namespace pkg::vehicle::testmap {

eng::GameObject* BuildGround(eng::Scene& scene, float size, int cells) {
    auto mesh = std::make_shared<eng::CollisionMesh>();
    const int n = std::max(1, cells);
    const float step = size / static_cast<float>(n);
    const float origin = -size * 0.5f;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            mesh->vertices.push_back(
                {origin + static_cast<float>(x) * step, 0, origin + static_cast<float>(z) * step});
    auto at = [n](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Wound so the face normals point up.
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh->indices.insert(mesh->indices.end(),
                                 {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    eng::GameObject* ground = scene.CreateObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->SetTag("Road");
    ground->AddComponent<eng::MeshCollider>()->SetMesh(mesh);
    return ground;
}

WaypointContainer* BuildLoop(eng::Scene& scene, const LoopShape& shape) {
    eng::GameObject* root = scene.CreateObject("Loop");
    auto* loop = root->AddComponent<WaypointContainer>();
    const float hx = shape.width * 0.5f, hz = shape.length * 0.5f, r = shape.cornerRadius;
    // Clockwise seen from above: up the west side (+Z), across the north, down the east side and
    // back along the south, so every corner is a right turn. Each corner is a quarter circle
    // around its centre, entered at `startDeg` (measured from +X toward +Z) and left 90° later.
    struct Corner {
        float cx, cz, startDeg;
    };
    const Corner corners[] = {{-hx + r, hz - r, 180},
                              {hx - r, hz - r, 90},
                              {hx - r, -hz + r, 0},
                              {-hx + r, -hz + r, -90}};
    auto point = [&](const Corner& c, float deg) {
        const float rad = deg * eng::math::kDeg2Rad;
        return eng::Vec3(c.cx + r * std::cos(rad), 0, c.cz + r * std::sin(rad));
    };
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        const Corner& next = corners[(i + 1) % 4];
        for (int k = 0; k <= 3; ++k)
            loop->Add(point(c, c.startDeg - 30.0f * static_cast<float>(k)));
        const eng::Vec3 a = point(c, c.startDeg - 90), b = point(next, next.startDeg);
        const int pieces =
            std::max(1, static_cast<int>(std::round(glm::distance(a, b) / shape.spacing)));
        for (int k = 1; k < pieces; ++k)
            loop->Add(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(pieces)));
    }
    return loop;
}

TestMap Build(eng::Scene& scene, const LoopShape& shape, int triggerCount, int groundCells) {
    TestMap map;
    map.ground = BuildGround(scene, 400, groundCells);
    map.loop = BuildLoop(scene, shape);
    map.startPosition = {-shape.width * 0.5f, 0.05f, 0};
    map.startYaw = 0;

    map.wall = scene.CreateObject("Wall");
    map.wall->SetLayer(kEnvLayer);
    map.wall->SetTag("Env");
    map.wall->transform()->SetPosition({-shape.width * 0.5f - 40, 1.5f, 0});
    map.wall->AddComponent<eng::BoxCollider>()->SetSize({10, 3, 1});

    // Zones straddling the road on the west and east straights.
    for (int i = 0; i < triggerCount; ++i) {
        eng::GameObject* zone = scene.CreateObject("Zone " + std::to_string(i));
        zone->SetLayer(kTriggerLayer);
        zone->SetTag("Zone");
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // Ahead of the start on the west side, spread back along the straights.
        const float z = shape.length * 0.25f -
                        std::fmod(25.0f * static_cast<float>(i / 2), shape.length * 0.5f);
        zone->transform()->SetPosition({side * shape.width * 0.5f, 2, z});
        auto* box = zone->AddComponent<eng::BoxCollider>();
        box->SetSize({8, 4, 6});
        box->SetTrigger(true);
        map.triggers.push_back(zone);
    }
    return map;
}

}  // namespace pkg::vehicle::testmap
