/*
 * Builds a city of blocks, roads and surrounding ground from a layout, and a demo scene that looks
 * at it from a country road. BuildCity lays the roads, then visits the blocks in a fixed order;
 * Block fills each with a pad, a park, four sides of buildings and street furniture. One Random
 * passes through all the blocks, so every draw affects whatever is built after it. Lengths are in
 * metres, with the first block's corner at the origin and the grid growing toward +X and +Z.
 * BuildRenderDemo adds light, roadside objects and a camera, and is registered as a scene builder.
 */
#include "app/demos/RenderDemo.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/Roads.h"

namespace app {

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

/// Small deterministic generator, so every run builds the same city.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Steps a 32-bit linear congruential generator, which relies on unsigned wrap-around. The low
    // 8 bits, the least random ones, are dropped; the other 24 fit a float exactly, so the result
    // runs from 0 up to but not including 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

const Vec3 kWalls[] = {{0.90f, 0.84f, 0.74f}, {0.80f, 0.55f, 0.45f}, {0.70f, 0.76f, 0.80f},
                       {0.93f, 0.90f, 0.84f}, {0.62f, 0.66f, 0.60f}, {0.85f, 0.70f, 0.52f},
                       {0.74f, 0.70f, 0.78f}, {0.96f, 0.94f, 0.90f}};

constexpr float kKerb = 0.15f;     // sidewalk height
constexpr float kSidewalk = 4.0f;  // from the kerb to the building line

void Place(eng::Scene& s, const eng::Template& t, Vec3 at, float yaw, eng::Transform* parent) {
    eng::GameObject* go = s.Instantiate(t, parent);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(Vec3(0, yaw, 0));
}

// One side of a block: `count` buildings between `from` and `to` (block-local x, z), set back
// along `inward`, of depth in the given range.
int Side(eng::Scene& s, Random& rnd, Vec2 from, Vec2 to, Vec2 inward, int count,
         eng::Transform* parent, Vec3 origin) {
    // Splits the side into equal slots, one building each. The gap is taken off both ends of a
    // slot: a 20 m slot with a gap of 1.5 m leaves a 17 m front.
    const Vec2 along = (to - from) / static_cast<float>(count);
    const float len = glm::length(along);
    const Vec2 dir = along / len;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const float gap = rnd.Range(0.0f, 1.5f);
        // Block reserves 17 m for the buildings on each side, the largest depth drawn here; the
        // two must change together.
        const float depth = rnd.Range(12.0f, 17.0f);
        const Vec2 a = from + along * static_cast<float>(i) + dir * gap;
        const Vec2 b = a + dir * (len - 2 * gap);
        eng::models::BuildingDesc d;
        d.footprint = {a, b, b + inward * depth, a + inward * depth};
        const float tall = rnd.Next();
        d.height = tall < 0.6f ? rnd.Range(9.0f, 19.0f) : rnd.Range(22.0f, 48.0f);
        // Rounds to whole multiples of 3.2 m: 10 m is 3.125 of them, so it becomes 3, or 9.6 m.
        // Low buildings end up between 9.6 and 19.2 m, tall ones between 22.4 and 48 m.
        d.height = std::round(d.height / 3.2f) * 3.2f;
        // The factor stays just under 8, so the index runs from 0 to 7 and cannot pass the end of
        // kWalls.
        d.wall = kWalls[static_cast<size_t>(rnd.Next() * 7.99f)];
        d.roof = Vec3(0.42f, 0.42f, 0.45f) * rnd.Range(0.85f, 1.15f);
        d.roofBox = rnd.Next() < 0.6f;
        eng::GameObject* go = s.Instantiate(eng::models::Building(d), parent);
        go->transform()->SetPosition(origin + Vec3(0, kKerb, 0));
        ++made;
    }
    return made;
}

// Puts the whole road network into one static mesh. Road i lies just before block i, and one more
// closes the far side, hence the <= in the loops. With blocks of 80 m and roads of 12 m the pitch
// is 92 m, and road 1 has its centre at 92 - 6 = 86, midway between block 0's end at 80 and block
// 1's start at 92.
void Roads(eng::Scene& s, const CityLayout& L, eng::Transform* parent) {
    eng::MeshBuilder b;
    eng::roads::RoadStyle style;
    style.width = L.road;
    style.solidCentre = true;
    const float pitch = L.block + L.road;
    const float half = L.road * 0.5f;
    // Road segments between crossings, both directions, then the crossing squares.
    for (int i = 0; i <= L.blocksX; ++i)
        for (int j = 0; j < L.blocksZ; ++j) {
            const float x = static_cast<float>(i) * pitch - half;
            const float z0 = static_cast<float>(j) * pitch, z1 = z0 + L.block;
            eng::roads::AddStrip(b, {Vec3(x, 0, z0), Vec3(x, 0, z1)}, style);
            // Placed 2 m in from each end of the segment, on the approach to the junction.
            eng::roads::AddCrossing(b, Vec3(x, 0, z0 + 2.0f), Vec3(0, 0, 1), L.road, 2.6f);
            eng::roads::AddCrossing(b, Vec3(x, 0, z1 - 2.0f), Vec3(0, 0, 1), L.road, 2.6f);
        }
    for (int j = 0; j <= L.blocksZ; ++j)
        for (int i = 0; i < L.blocksX; ++i) {
            const float z = static_cast<float>(j) * pitch - half;
            const float x0 = static_cast<float>(i) * pitch, x1 = x0 + L.block;
            eng::roads::AddStrip(b, {Vec3(x0, 0, z), Vec3(x1, 0, z)}, style);
            eng::roads::AddCrossing(b, Vec3(x0 + 2.0f, 0, z), Vec3(1, 0, 0), L.road, 2.6f);
            eng::roads::AddCrossing(b, Vec3(x1 - 2.0f, 0, z), Vec3(1, 0, 0), L.road, 2.6f);
        }
    // The strips stop at the block edges, which leaves a square hole at each junction. These
    // squares fill it in the strips' own asphalt colour.
    b.SetColor(style.asphalt);
    for (int i = 0; i <= L.blocksX; ++i)
        for (int j = 0; j <= L.blocksZ; ++j)
            b.Plane(
                Vec3(static_cast<float>(i) * pitch - half, 0, static_cast<float>(j) * pitch - half),
                Vec2(L.road));
    eng::GameObject* roads = s.CreateObject("Roads", parent);
    roads->AddComponent<eng::MeshRenderer>(b.Build(), eng::models::Painted())->SetStatic(true);
}

// Fills one block whose lowest corner is `origin` and adds its buildings to the running count. The
// block must be longer than 42 m: the sidewalk and the building depth take 21 m on each side, and
// the park and the two shorter rows need what is left.
void Block(eng::Scene& s, const CityLayout& L, Random& rnd, Vec3 origin, eng::Transform* parent,
           int& buildings) {
    const float B = L.block;
    eng::MeshBuilder pad;
    pad.SetColor(Vec3(0.74f, 0.71f, 0.66f));
    pad.Box(origin + Vec3(B * 0.5f, kKerb * 0.5f, B * 0.5f), Vec3(B, kKerb, B));
    // The park in the middle of the block.
    const float inset = kSidewalk + 17.0f;
    pad.SetColor(Vec3(0.42f, 0.62f, 0.32f));
    // Raised 1 cm above the pad, as two surfaces at the same height would flicker.
    pad.Plane(origin + Vec3(B * 0.5f, kKerb + 0.01f, B * 0.5f), Vec2(B - 2 * inset));
    eng::GameObject* ground = s.CreateObject("Block", parent);
    ground->AddComponent<eng::MeshRenderer>(pad.Build(), eng::models::Painted())->SetStatic(true);

    const float lo = kSidewalk, hi = B - kSidewalk;
    // The four calls follow the block's edge in one direction of rotation, so `inward` is on the
    // same side of the walk each time and all footprints have the same winding. The last two rows
    // start and end 17 m further in, which keeps them out of the corners the first two occupy.
    buildings += Side(s, rnd, {lo, lo}, {hi, lo}, {0, 1}, L.buildingsLong, parent, origin);
    buildings += Side(s, rnd, {hi, hi}, {lo, hi}, {0, -1}, L.buildingsLong, parent, origin);
    const float inner = lo + 17.0f;
    buildings +=
        Side(s, rnd, {lo, hi - 17.0f}, {lo, inner}, {1, 0}, L.buildingsShort, parent, origin);
    buildings +=
        Side(s, rnd, {hi, inner}, {hi, hi - 17.0f}, {-1, 0}, L.buildingsShort, parent, origin);

    const Vec3 top = origin + Vec3(0, kKerb, 0);
    // Without trees their random draws are skipped as well, so the blocks after the first get
    // different buildings from the same seed.
    if (L.trees) {
        // Each step plants one tree per side, all four alike, in pairs mirrored through the
        // block's centre. The 7 m shift staggers two of the sides against the other two.
        for (float t = 8.0f; t < B - 6.0f; t += 14.0f) {
            const float scale = rnd.Range(0.85f, 1.15f);
            const Vec3 leaves = Vec3(0.33f, 0.58f, 0.25f) * rnd.Range(0.85f, 1.1f);
            Place(s, eng::models::Tree(scale, leaves), top + Vec3(t, 0, 1.6f), 0, parent);
            Place(s, eng::models::Tree(scale, leaves), top + Vec3(B - t, 0, B - 1.6f), 0, parent);
            Place(s, eng::models::Tree(scale, leaves), top + Vec3(1.6f, 0, t + 7.0f), 0, parent);
            Place(s, eng::models::Tree(scale, leaves), top + Vec3(B - 1.6f, 0, B - t - 7.0f), 0,
                  parent);
        }
        for (int k = 0; k < 3; ++k)
            Place(s, eng::models::Tree(rnd.Range(0.9f, 1.3f)),
                  top + Vec3(B * 0.5f + rnd.Range(-6, 6), 0, B * 0.5f + rnd.Range(-6, 6)), 0,
                  parent);
    }
    // Lamps stand only on the two sides that run along Z, turned in opposite directions.
    if (L.lamps)
        for (float t = 14.0f; t < B; t += 28.0f) {
            Place(s, eng::models::StreetLamp(), top + Vec3(0.7f, 0, t), -90, parent);
            Place(s, eng::models::StreetLamp(), top + Vec3(B - 0.7f, 0, t), 90, parent);
        }
}

// A shelter on a concrete pad, open toward the road (-X).
void BusStop(eng::Scene& s, Vec3 at) {
    eng::MeshBuilder b;
    b.SetColor(Vec3(0.7f, 0.69f, 0.66f));
    b.Box(Vec3(-0.4f, 0.06f, 0), Vec3(3.4f, 0.12f, 7.0f));
    b.SetColor(Vec3(0.25f, 0.45f, 0.3f));  // frame and roof in the bus company's green
    for (float z : {-2.4f, 2.4f})
        for (float x : {0.6f, -0.6f}) b.Box(Vec3(x, 1.3f, z), Vec3(0.08f, 2.4f, 0.08f));
    // The underside is at 2.55 - 0.05 = 2.5 m, exactly where the posts end (1.3 + 1.2), so a new
    // post height needs a new roof height.
    b.Box(Vec3(0, 2.55f, 0), Vec3(1.7f, 0.1f, 5.2f));
    b.SetColor(Vec3(0.55f, 0.68f, 0.74f));  // back panel
    b.Box(Vec3(0.62f, 1.3f, 0), Vec3(0.03f, 2.2f, 4.8f));
    b.SetColor(Vec3(0.5f, 0.35f, 0.22f));  // bench
    b.Box(Vec3(0.3f, 0.5f, 0), Vec3(0.45f, 0.06f, 3.0f));
    b.SetColor(Vec3(0.3f, 0.3f, 0.32f));
    b.Box(Vec3(-1.0f, 1.4f, 3.2f), Vec3(0.07f, 2.8f, 0.07f));  // the stop's sign post
    b.SetColor(Vec3(0.95f, 0.75f, 0.1f));
    b.Box(Vec3(-1.0f, 2.75f, 3.2f), Vec3(0.06f, 0.5f, 0.5f));
    eng::GameObject* stop = s.CreateObject("Bus Stop");
    stop->transform()->SetPosition(at);
    stop->AddComponent<eng::MeshRenderer>(b.Build(), eng::models::Painted())->SetStatic(true);
}

void BuildRenderDemo(eng::Scene& s) {
    // The environment is shared state, so it is reset before this scene sets its sky and sun.
    eng::Environment::Reset();
    eng::Environment& env = eng::Environment::Get();
    env.skybox->SetColor("_Tint", Vec4(0.5f, 0.5f, 0.5f, 1));
    env.skybox->SetFloat("_Exposure", 1.5f);

    eng::GameObject* sun = s.CreateObject("Sun");
    auto* light = sun->AddComponent<eng::Light>();
    light->type = eng::Light::Type::Directional;
    light->color = Vec3(1.0f, 0.94f, 0.84f);
    light->intensity = 0.75f;
    sun->transform()->SetEulerAngles(Vec3(42, -35, 0));
    env.sun = light;

    CityLayout layout;
    BuildCity(s, layout);

    // A country road leaves the city to the south; the bus drives in on it, watched from behind,
    // with the skyline ahead.
    const float x = layout.block + layout.road * 0.5f;
    eng::MeshBuilder road;
    eng::roads::RoadStyle style;
    style.width = layout.road;
    style.solidCentre = true;
    eng::roads::AddStrip(road, {Vec3(x, 0, -260), Vec3(x, 0, -layout.road)}, style);
    s.CreateObject("Country Road")
        ->AddComponent<eng::MeshRenderer>(road.Build(), eng::models::Painted())
        ->SetStatic(true);
    // A generator of its own keeps the roadside trees the same whatever the city's seed or layout.
    Random rnd(11);
    for (float z = -250; z < -20; z += 16) {
        Place(s, eng::models::Tree(rnd.Range(0.8f, 1.3f)),
              Vec3(x - 9 - rnd.Range(0, 6), 0, z + rnd.Range(-3, 3)), 0, nullptr);
        // These trees start at x + 10, beyond the bus stop's pad, which ends at x + 8.7.
        Place(s, eng::models::Tree(rnd.Range(0.8f, 1.3f)),
              Vec3(x + 10 + rnd.Range(0, 8), 0, z + rnd.Range(-3, 3)), 0, nullptr);
    }
    for (float z = -230; z < -20; z += 30)
        Place(s, eng::models::StreetLamp(), Vec3(x + 6.2f, 0, z), -90, nullptr);

    // Traffic toward the city keeps to the +X side; the oncoming car sits 2.4 m on the other side,
    // turned by 180 degrees.
    const float lane = x + 2.4f;
    Place(s, eng::models::Car(Vec3(0.95f, 0.72f, 0.12f)), Vec3(lane, 0, -78.0f), 0, nullptr);
    Place(s, eng::models::Car(Vec3(0.2f, 0.4f, 0.75f)), Vec3(x - 2.4f, 0, -40.0f), 180, nullptr);
    Place(s, eng::models::Car(), Vec3(lane, 0, -50.0f), 0, nullptr);
    BusStop(s, Vec3(x + 7.4f, 0, -73.0f));
    // Stands at 0.12 m, the top of the bus stop's pad.
    Place(s, eng::models::Figure(), Vec3(x + 6.6f, 0.12f, -72.0f), -90, nullptr);

    eng::GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 900.0f;
    cam->transform()->SetPosition(Vec3(lane - 3.0f, 6.5f, -96.0f));
    cam->transform()->LookAt(Vec3(lane + 1.0f, 4.0f, -40.0f));
}

}  // namespace

// Returns the number of buildings, twice the sum of buildingsLong and buildingsShort for each
// block: with 3 and 2 that is 10 a block.
int BuildCity(eng::Scene& s, const CityLayout& L) {
    Random rnd(L.seed);
    eng::GameObject* root = s.CreateObject("City");
    const float pitch = L.block + L.road;
    int buildings = 0;
    Roads(s, L, root->transform());
    for (int i = 0; i < L.blocksX; ++i)
        for (int j = 0; j < L.blocksZ; ++j)
            Block(s, L, rnd, Vec3(static_cast<float>(i) * pitch, 0, static_cast<float>(j) * pitch),
                  root->transform(), buildings);
    // Open country around the city, a little below the roads.
    eng::MeshBuilder ground;
    ground.SetColor(Vec3(0.45f, 0.6f, 0.36f));
    const Vec2 size(static_cast<float>(L.blocksX) * pitch, static_cast<float>(L.blocksZ) * pitch);
    // Reaches 800 m past the grid on every side. Lying 2 cm lower keeps it from flickering through
    // the roads at height 0.
    ground.Plane(Vec3(size.x * 0.5f, -0.02f, size.y * 0.5f), size + Vec2(1600.0f));
    s.CreateObject("Ground", root->transform())
        ->AddComponent<eng::MeshRenderer>(ground.Build(), eng::models::Painted())
        ->SetStatic(true);
    return buildings;
}

// Only hands the builder over under its scene name; nothing is built here.
void RegisterRenderDemo(eng::SceneManager& scenes) {
    scenes.Register("RenderDemo", BuildRenderDemo);
}

}  // namespace app
