#pragma once
// A small driving range shared by the vehicle tests, the physics benchmark and the vehicle
// demo: a flat ground mesh, a closed rectangular road loop with rounded corners (as a waypoint
// container), a wall and a few trigger boxes on the loop.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace pkg::vehicle {
class WaypointContainer;
}

namespace pkg::vehicle::testmap {

constexpr int kGroundLayer = 8;
constexpr int kEnvLayer = 9;
constexpr int kTriggerLayer = 10;
constexpr int kTrafficLayer = 11;
constexpr int kPlayerLayer = 12;

struct LoopShape {
    float length = 160;  // along Z, metres between the straight sides' ends
    float width = 80;    // along X
    float cornerRadius = 20;
    float spacing = 12;  // metres between waypoints on the straights
};

struct TestMap {
    eng::GameObject* ground = nullptr;
    eng::GameObject* wall = nullptr;
    pkg::vehicle::WaypointContainer* loop = nullptr;
    std::vector<eng::GameObject*> triggers;
    /// Start pose on the loop: at the middle of the west straight, facing along it (+Z).
    eng::Vec3 startPosition{0};
    float startYaw = 0;
};

/// Ground of `size` × `size` metres split into `cells` × `cells` squares (two triangles each).
eng::GameObject* BuildGround(eng::Scene& scene, float size, int cells);
/// The loop's waypoints, clockwise seen from above, so driving it turns right at every corner.
pkg::vehicle::WaypointContainer* BuildLoop(eng::Scene& scene, const LoopShape& shape);
/// Everything: ground (400 m, 20 cells unless given), the loop, a wall off the loop tagged
/// "Env", and `triggerCount` trigger boxes spread along the loop tagged "Zone".
TestMap Build(eng::Scene& scene, const LoopShape& shape = {}, int triggerCount = 3,
              int groundCells = 20);

}  // namespace pkg::vehicle::testmap
