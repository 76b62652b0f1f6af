/*
 * Builds each toll plaza from map data as a root object with children placed in its local frame,
 * where the barrier line is z = 0 and traffic runs along z. The width of the nearest road is
 * worked out first, because booths, arms, colliders and triggers are all sized from it. Names tie
 * the parts together: the clips address the arm pivots by name, and TollBarrier looks for the
 * opening state by name. The animator sits on the plaza root, where the waiting areas find it by
 * searching their parents.
 */
#include "game/road/TollPlazas.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "game/city/CityMap.h"
#include "game/city/RoadGeometry.h"
#include "game/core/Layers.h"
#include "game/road/TollBarrier.h"
#include "game/road/TollPlazaWaitingArea.h"
#include "game/road/TrafficCheck.h"

namespace {

using eng::Vec3;

constexpr float kRaise = 80;    // degrees the arms swing up
constexpr float kSwing = 1.6f;  // seconds they take
// Shared by the arm pivots and the centre of the blocking box, so both move together if it
// changes.
constexpr float kArmHeight = 1.1f;

eng::GameObject* Child(eng::Scene& s, std::string name, eng::Transform* parent, Vec3 local) {
    eng::GameObject* go = s.CreateObject(std::move(name), parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

void Paint(eng::GameObject* go, eng::MeshBuilder& mb) {
    // Marks the mesh as static, so use this only for parts that do not move.
    go->AddComponent<eng::MeshRenderer>(mb.Build(), eng::models::Painted())->SetStatic(true);
}

/// The booths on both kerbs and the island between the carriageways, under one canopy.
void AddBooths(eng::Scene& s, eng::Transform* plaza, const TollPlazaLayout& l) {
    eng::MeshBuilder mb;
    const float w = l.halfWidth;
    // With a half width of 7 the booths stand at x = -9.2, 0 and 9.2. The outer kerb islands then
    // start at 7.9, just clear of the road edge.
    for (float x : {-w - 2.2f, 0.0f, w + 2.2f}) {
        mb.SetColor(Vec3(0.78f, 0.78f, 0.74f));
        mb.Box({x, 0.15f, -2}, {x == 0 ? 1.6f : 2.6f, 0.3f, 9});  // kerb island
        mb.SetColor(Vec3(0.93f, 0.9f, 0.82f));
        mb.Box({x, 1.6f, -3.5f}, {1.4f, 2.6f, 2.4f});  // booth
        mb.SetColor(Vec3(0.45f, 0.62f, 0.75f));
        mb.Box({x, 2.0f, -3.5f}, {1.45f, 0.9f, 2.0f});  // its windows
        mb.SetColor(Vec3(0.7f, 0.7f, 0.72f));
        mb.Box({x, 3.2f, -2}, {0.35f, 6.0f, 0.35f});  // canopy column
    }
    mb.SetColor(Vec3(0.95f, 0.95f, 0.96f));
    // For a half width of 7 the roof is 21 wide, reaching x = 10.5, which is exactly the outer
    // edge of the kerb islands.
    mb.Box({0, 6.3f, -2}, {2 * w + 7, 0.5f, 10});
    mb.SetColor(Vec3(0.1f, 0.45f, 0.2f));
    mb.Box({0, 5.95f, 3.05f}, {2 * w + 7, 0.5f, 0.1f});  // the green band facing the traffic
    mb.Box({0, 5.95f, -7.05f}, {2 * w + 7, 0.5f, 0.1f});
    // Stop lines in front of the barriers, one for each direction.
    mb.SetColor(eng::Vec4(0.95f, 0.95f, 0.95f, 1));
    // Traffic heading along +z keeps to the +x side, so its line lies just before the barrier at
    // negative z; the other direction is the mirror image.
    mb.Box({w / 2, 0.03f, -0.6f}, {w, 0.02f, 0.4f});
    mb.Box({-w / 2, 0.03f, 0.6f}, {w, 0.02f, 0.4f});
    Paint(Child(s, "Booths", plaza, Vec3(0)), mb);
}

/// One red and white arm from a post on a kerb across its carriageway, pivoting at the post.
eng::GameObject* AddArm(eng::Scene& s, eng::Transform* barriers, const char* name, float side,
                        const TollPlazaLayout& l) {
    const float w = l.halfWidth;
    eng::MeshBuilder post;
    post.SetColor(Vec3(0.85f, 0.75f, 0.1f));
    post.Box({side * (w + 0.6f), 0.6f, 0}, {0.5f, 1.2f, 0.5f});
    Paint(Child(s, std::string(name) + " Post", barriers, Vec3(0)), post);
    // The pivot stands at the post, so rotating it swings the whole arm about its kerb end.
    eng::GameObject* pivot = Child(s, name, barriers, {side * (w + 0.5f), kArmHeight, 0});
    eng::MeshBuilder arm;
    // With a half width of 7 the pivot is at 7.5 and the arm is 6.7 long, so the tip ends at 0.8
    // and the two arms do not meet in the middle.
    const float length = w - 0.3f;
    for (int i = 0; i < 6; ++i) {
        arm.SetColor(i % 2 ? Vec3(0.95f, 0.95f, 0.95f) : Vec3(0.85f, 0.12f, 0.1f));
        const float a = length * i / 6, b = length * (i + 1) / 6;
        // Segments run from the pivot toward the road's centre, hence the minus sign on side.
        arm.Box({-side * (a + b) / 2, 0, 0}, {b - a, 0.16f, 0.12f});
    }
    // The arm is not sent through Paint, because its mesh has to turn with the pivot and must not
    // be static.
    eng::GameObject* look = Child(s, "Arm", pivot->transform(), Vec3(0));
    look->AddComponent<eng::MeshRenderer>(arm.Build(), eng::models::Painted());
    return pivot;
}

std::shared_ptr<eng::AnimationClip> Swing(const char* name, bool open) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = name;
    // The east arm lies toward -x, the west one toward +x: each swings its free end up.
    for (auto [path, sign] : {std::pair{"Arm East", -1.0f}, std::pair{"Arm West", 1.0f}}) {
        // Turning an arm that points to -x by -80 degrees about z lifts its tip, while one that
        // points to +x needs +80.
        const Vec3 down(0), up(0, 0, sign * kRaise);
        clip->SetRotationKeys(path, {{0, open ? down : up}, {kSwing, open ? up : down}}, true);
    }
    return clip;
}

void AddBarriers(eng::Scene& s, eng::GameObject* plaza, const TollPlazaLayout& l) {
    AddArm(s, plaza->transform(), "Arm East", 1, l);
    AddArm(s, plaza->transform(), "Arm West", -1, l);
    auto* anim = plaza->AddComponent<eng::Animator>();
    // This state has no clip, so it leaves the arms level as AddArm built them.
    anim->AddState("Closed");
    // TollBarrier::IsOpen compares against this exact state name; renaming it only here would keep
    // the road blocked for good.
    anim->AddState("OpenBarriers", Swing("OpenBarriers", true));
    anim->AddState("CloseBarriers", Swing("CloseBarriers", false));
    eng::GameObject* blockGo = Child(s, "Barrier Block", plaza->transform(), Vec3(0));
    auto* block = blockGo->AddComponent<eng::BoxCollider>();
    block->SetCenter({0, kArmHeight, 0});
    // One box spans both carriageways, so the two directions are blocked and released together.
    block->SetSize({2 * l.halfWidth, 1.4f, 0.4f});
    auto* barrier = plaza->AddComponent<TollBarrier>();
    barrier->barriers = anim;
    barrier->block = block;
}

/// The waiting area of the traffic heading along `facing` (+1: the plaza's forward).
void AddWaitingArea(eng::Scene& s, eng::GameObject* plaza, float facing, const TollPlazaLayout& l) {
    eng::GameObject* area = Child(s, facing > 0 ? "Waiting Area North" : "Waiting Area South",
                                  plaza->transform(), Vec3(0));
    // The south area is turned by 180 degrees, so its own forward also points at the barriers.
    // TollPlazaWaitingArea compares the bus's heading with that forward.
    area->transform()->SetLocalRotation(eng::math::Euler(0, facing > 0 ? 0.0f : 180.0f, 0));
    area->SetLayer(layers::IgnoreRaycast);
    auto* box = area->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    // With waitLength 30 and pastBarrier 1.5 the centre is z = -14.25 and the length 31.5, so the
    // area runs from -30 to 1.5.
    box->SetCenter({0, 2, (l.pastBarrier - l.waitLength) / 2});
    box->SetSize({2 * l.halfWidth, 4, l.waitLength + l.pastBarrier});
    area->AddComponent<TollPlazaWaitingArea>();
    Child(s, "Stand Point", area->transform(), {0, 0, -l.standBack});
}

void AddChecker(eng::Scene& s, eng::GameObject* plaza, const TollPlazaLayout& l) {
    eng::GameObject* checker = Child(s, "Checker", plaza->transform(), Vec3(0));
    checker->SetTag(TrafficCheck::CheckerTag);
    checker->SetLayer(layers::IgnoreRaycast);
    auto* box = checker->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    box->SetCenter({0, 2, 0});
    // One metre wider than the road on each side. TrafficCheck flips its state on each entry, so a
    // second checker in the same plaza would undo the first.
    box->SetSize({2 * l.halfWidth + 2, 4, 0.5f});
}

}  // namespace

TollPlazaLayout LayOutTollPlaza(const CityMap& map, Vec3 position) {
    TollPlazaLayout l;
    float best = std::numeric_limits<float>::max();
    for (const CityMap::Road& r : map.roads) {
        const float d = DistanceToRoad(map, r, {position.x, position.z});
        // Only a strictly nearer road replaces the current one, so on a tie the first in the map
        // wins. A map without roads keeps the default half width.
        if (d < best) {
            best = d;
            l.halfWidth = r.width / 2;
        }
    }
    return l;
}

eng::GameObject* BuildTollPlazas(eng::Scene& scene, const CityMap& map) {
    eng::GameObject* root = scene.CreateObject("All TollPlaza");
    for (const CityMap::Place& place : map.tollPlazas) {
        const TollPlazaLayout l = LayOutTollPlaza(map, place.position);
        eng::GameObject* plaza = scene.CreateObject(place.id, root->transform());
        plaza->transform()->SetPositionAndRotation(place.position,
                                                   eng::math::Euler(0, place.heading, 0));
        AddBooths(scene, plaza->transform(), l);
        AddBarriers(scene, plaza, l);
        AddWaitingArea(scene, plaza, 1, l);
        AddWaitingArea(scene, plaza, -1, l);
        AddChecker(scene, plaza, l);
    }
    return root;
}
