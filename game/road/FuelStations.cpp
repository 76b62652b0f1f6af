/*
 * Places the city's fuel stations and gives each its mesh, trigger and fuel point.
 * LayOutFuelStation measures the nearest road and turns it into positions in the station's own
 * space, where x runs from the road toward the forecourt and z along the road. All the parts are
 * set from that one layout, so they stay lined up with each other. This relies on each place's
 * heading turning the station's negative x side to the road.
 */
#include "game/road/FuelStations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "game/core/Layers.h"
#include "game/road/FuelRefillTrigger.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Distance from p to the segment, not to the endless line through it: t is the share of the way
// from a to b, clamped so that a point past an end is measured to that end. For a (0, 0), b (10,
// 0) and p (13, 4), t is 1.3, clamped to 1, and the distance is 5.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    // The floor under the divisor covers a road whose two ends coincide; t is then 0 and the
    // distance is taken to a.
    const float t = std::clamp(glm::dot(p - a, d) / std::max(1e-6f, glm::dot(d, d)), 0.0f, 1.0f);
    return glm::length(p - (a + d * t));
}

// Treats each road as a straight line between its two nodes. On a tie the road listed first wins.
// With no roads it returns null and leaves the distance at the largest float.
const CityMap::Road* NearestRoad(const CityMap& map, Vec2 p, float& distance) {
    const CityMap::Road* best = nullptr;
    distance = std::numeric_limits<float>::max();
    for (const CityMap::Road& r : map.roads) {
        const float d = DistanceToSegment(p, map.NodePosition(r.from), map.NodePosition(r.to));
        if (d < distance) {
            distance = d;
            best = &r;
        }
    }
    return best;
}

eng::GameObject* Child(eng::Scene& s, std::string name, eng::Transform* parent, Vec3 local) {
    eng::GameObject* go = s.CreateObject(std::move(name), parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

/// The forecourt: a light slab, the canopy on four columns, two pump islands under it and the
/// price sign at the roadside.
void AddForecourt(eng::MeshBuilder& mb, const FuelStationLayout& l) {
    const float front = l.kerb + 3.5f;  // the far side of the pavement
    mb.SetColor(Vec3(0.62f, 0.63f, 0.65f));
    // Boxes are given by centre and full size: a depth of 20 around front + 10 starts the slab
    // exactly at the pavement's far side.
    mb.Box({front + 10, 0.06f, 0}, {20, 0.12f, 26});
    mb.SetColor(Vec3(0.92f, 0.92f, 0.94f));
    mb.Box({front + 10, 5.4f, 0}, {13, 0.5f, 15});  // canopy roof
    mb.SetColor(Vec3(0.85f, 0.15f, 0.12f));
    // The band is 0.2 larger than the roof in both directions, so its sides stand out by 0.1 and
    // do not fall on the roof's own faces.
    mb.Box({front + 10, 5.05f, 0}, {13.2f, 0.25f, 15.2f});  // its red band
    mb.SetColor(Vec3(0.75f, 0.76f, 0.78f));
    for (float x : {-5.5f, 5.5f})
        for (float z : {-6.5f, 6.5f}) mb.Box({front + 10 + x, 2.5f, z}, {0.4f, 5, 0.4f});
    for (float z : {-3.5f, 3.5f}) {
        mb.SetColor(Vec3(0.7f, 0.7f, 0.72f));
        mb.Box({front + 10, 0.2f, z}, {1.6f, 0.28f, 6});  // island
        for (float x : {-0.3f, 0.3f}) {
            mb.SetColor(Vec3(0.85f, 0.15f, 0.12f));
            mb.Box({front + 10 + x, 1.2f, z - 1.5f}, {0.45f, 1.8f, 0.9f});  // pump
            mb.SetColor(Vec3(0.15f, 0.16f, 0.18f));
            // Slightly wider than the pump, 0.5 against 0.45, so it shows on both of the pump's
            // sides.
            mb.Box({front + 10 + x, 1.6f, z - 1.5f}, {0.5f, 0.4f, 0.6f});  // its display
        }
    }
    mb.SetColor(Vec3(0.3f, 0.32f, 0.36f));
    mb.Box({l.kerb + 1.5f, 3, 14}, {0.25f, 6, 0.25f});  // sign pole
    mb.SetColor(Vec3(0.85f, 0.15f, 0.12f));
    mb.Box({l.kerb + 1.5f, 6.2f, 14}, {0.3f, 1.6f, 2.4f});  // sign
}

/// The driveway across the pavement at each end of the forecourt, and the pull-in painted on
/// the kerb lane in front of the entry.
void AddDriveway(eng::MeshBuilder& mb, const FuelStationLayout& l) {
    const float front = l.kerb + 3.5f;
    mb.SetColor(Vec3(0.36f, 0.37f, 0.4f));
    for (float z : {l.pullIn, -l.pullIn}) {
        // Made 0.2 longer than the pavement is deep, so it overlaps by 0.1 at either end and
        // leaves no gap.
        mb.Box({(l.kerb + front) / 2, 0.2f, z}, {front - l.kerb + 0.2f, 0.06f, 7});
        mb.Box({front + 4, 0.07f, z * 0.8f}, {8, 0.12f, 11});  // on to the forecourt
    }
    mb.SetColor(eng::Vec4(0.9f, 0.2f, 0.15f, 1));
    const float hz = l.halfPullIn;
    for (float x : {l.lane - 1.7f, l.lane + 1.7f})
        mb.Box({x, 0.03f, l.pullIn}, {0.25f, 0.02f, 2 * hz});
    // The bar closes the pull-in at its +z end only. At 3.6 wide it joins the two side lines,
    // which are 3.4 apart.
    mb.Box({l.lane, 0.03f, l.pullIn + hz}, {3.6f, 0.02f, 0.25f});
}

void AddTrigger(eng::GameObject* station, const FuelStationLayout& l) {
    auto* box = station->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    // The station's half of the road along the pull-in and over the driveway's mouth.
    const float near = l.roadCentre + 0.5f, far = l.kerb + 3.5f;
    // For a road 10 wide whose centre is at -12, the kerb is at -7, so the box runs from -11.5 to
    // -3.5: 8 wide, centred on -7.5.
    box->SetCenter({(near + far) / 2, 2, l.pullIn});
    box->SetSize({far - near, 4, 2 * l.halfPullIn});
    station->AddComponent<FuelRefillTrigger>();
}

}  // namespace

// Works in the station's own space, with the station at 0 and the road on the negative side. A
// road 12 away and 10 wide gives a centre of -12, a kerb at -7 and a lane at -8.6. The pull-in's
// place and length keep the layout's defaults.
FuelStationLayout LayOutFuelStation(const CityMap& map, const CityMap::Place& station) {
    FuelStationLayout l;
    float distance = 0;
    const CityMap::Road* road =
        NearestRoad(map, {station.position.x, station.position.z}, distance);
    // Without a road the default layout is returned, and the station is still built from it.
    if (!road) return l;
    l.roadCentre = -distance;
    l.kerb = -distance + road->width / 2;
    // The kerb lane's middle, where the stops' bays are painted too.
    l.lane = l.kerb - 1.6f;
    return l;
}

std::vector<eng::GameObject*> BuildFuelStations(eng::Scene& scene, const CityMap& map) {
    std::vector<eng::GameObject*> out;
    eng::GameObject* root = scene.CreateObject("Fuel Stations");
    for (const CityMap::Place& place : map.fuelStations) {
        const FuelStationLayout l = LayOutFuelStation(map, place);
        eng::GameObject* station = scene.CreateObject(place.id, root->transform());
        station->transform()->SetPositionAndRotation(place.position,
                                                     eng::math::Euler(0, place.heading, 0));
        station->SetLayer(layers::IgnoreRaycast);
        // One builder collects the boxes of a whole station, so its look is a single mesh.
        eng::MeshBuilder mb;
        AddForecourt(mb, l);
        AddDriveway(mb, l);
        eng::GameObject* look = Child(scene, "Station", station->transform(), Vec3(0));
        // The station is already in its final place when its look is marked static, and it should
        // not be moved afterwards.
        look->AddComponent<eng::MeshRenderer>(mb.Build(), eng::models::Painted())->SetStatic(true);
        AddTrigger(station, l);
        // An object without a look of its own that marks the middle of the painted pull-in, in the
        // kerb lane.
        Child(scene, "Fuel Point", station->transform(), {l.lane, 0, l.pullIn});
        out.push_back(station);
    }
    return out;
}
