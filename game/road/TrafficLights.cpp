/*
 * Furnishes the marked junctions with traffic lights. For each such node, one pass over the roads
 * finds how far back the stop lines stand, and a second pass creates a light object for each road
 * that touches the node, turned so that its local +z points into the junction. The pole, lamps and
 * trigger volume are then laid out in that local frame and need no world coordinates. The lights
 * share a single fine notice and one material per lamp colour.
 */
#include "game/road/TrafficLights.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/Layers.h"
#include "game/road/MyTrafficLights.h"

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kApproach = 25;  // metres of road before the stop line the volume covers
constexpr float kLampRadius = 0.22f;

/// A lamp's own material: it glows in its colour by day and by night.
std::shared_ptr<eng::Material> LampMaterial(Vec3 color) {
    auto m = eng::Material::Create(eng::ShaderKind::Lit);
    m->color = eng::Vec4(color, 1);
    m->emissive = color * 1.6f;
    return m;
}

// The three materials are made on the first call and shared by every lamp of that colour, so
// changing one at run time changes it at all junctions. Any value other than red or yellow gets
// green.
const std::shared_ptr<eng::Material>& Lamp(TrafficLight light) {
    static const std::shared_ptr<eng::Material> red = LampMaterial({1.0f, 0.12f, 0.08f});
    static const std::shared_ptr<eng::Material> yellow = LampMaterial({1.0f, 0.72f, 0.05f});
    static const std::shared_ptr<eng::Material> green = LampMaterial({0.1f, 1.0f, 0.35f});
    return light == TrafficLight::Red ? red : light == TrafficLight::Yellow ? yellow : green;
}

eng::GameObject* Child(eng::Scene& s, std::string name, eng::Transform* parent, Vec3 local) {
    eng::GameObject* go = s.CreateObject(std::move(name), parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

/// The pole at `x` to the right of the lane, with its head facing back down the approach (-z),
/// and one lamp object per colour; returns the head's height.
void AddPole(eng::Scene& s, MyTrafficLights& light, float x) {
    eng::MeshBuilder mb;
    mb.SetColor(Vec3(0.2f, 0.21f, 0.23f));
    mb.Box({x, 1.9f, 0}, {0.18f, 3.8f, 0.18f});
    mb.SetColor(Vec3(0.1f, 0.1f, 0.11f));
    // The head spans heights 3.45 to 5.15 and its front face lies at z = -0.225, so the lenses and
    // lamps need a smaller z than that to show.
    mb.Box({x, 4.3f, 0}, {0.6f, 1.7f, 0.45f});  // the head
    // Dark lenses, so an unlit lamp still reads as a lamp.
    mb.SetColor(Vec3(0.05f, 0.05f, 0.05f));
    for (float y : {4.85f, 4.3f, 3.75f}) mb.Box({x, y, -0.24f}, {0.42f, 0.42f, 0.04f});
    eng::GameObject* pole = Child(s, "Pole", light.transform(), Vec3(0));
    pole->AddComponent<eng::MeshRenderer>(mb.Build(), eng::models::Painted())->SetStatic(true);
    // These heights repeat those of the dark lenses above; change both together, or the lamps sit
    // off their lenses. Each lamp is its own object, stored in the light's field for its colour,
    // so it can be switched apart from the pole's single mesh.
    const std::pair<TrafficLight, float> lamps[] = {
        {TrafficLight::Red, 4.85f}, {TrafficLight::Yellow, 4.3f}, {TrafficLight::Green, 3.75f}};
    for (auto [kind, y] : lamps) {
        eng::MeshBuilder lens;
        lens.Sphere({0, 0, 0}, kLampRadius, 10, 6);
        const char* name = kind == TrafficLight::Red      ? "Red Lamp"
                           : kind == TrafficLight::Yellow ? "Yellow Lamp"
                                                          : "Green Lamp";
        eng::GameObject* go = Child(s, name, light.transform(), {x, y, -0.27f});
        go->AddComponent<eng::MeshRenderer>(lens.Build(), Lamp(kind));
        (kind == TrafficLight::Red      ? light.redLight
         : kind == TrafficLight::Yellow ? light.yellowLight
                                        : light.greenLight) = go;
    }
}

void AddApproach(eng::GameObject* go, float laneWidth) {
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetTrigger(true);
    // Centring the box half its length behind the origin makes it run from z = -25 to the stop
    // line at z = 0, and from the ground to 4 m up.
    box->SetCenter({0, 2, -kApproach / 2});
    box->SetSize({laneWidth, 4, kApproach});
}

eng::GameObject* BuildNotice(eng::Scene& s) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* canvas = t.MakeCanvas(s, "Traffic Light Canvas", 4);
    eng::GameObject* notice =
        t.MakePanel(canvas->transform(), "Traffic Fine Notice", {760, 110}, t.palette.danger, 40);
    eng::RectTransform::Of(notice)->Place({0.5f, 0.5f}, {0, 240}, {760, 110});
    eng::Text* text = t.MakeLabel(notice->transform(), "Traffic Fine Notice Text",
                                  "Red light: fined 2 $", eng::Theme::TextStyle::Button);
    eng::RectTransform::Of(text->gameObject())->Stretch();
    notice->SetActive(false);
    return notice;
}

}  // namespace

eng::GameObject* BuildTrafficLights(eng::Scene& scene, const CityMap& map) {
    eng::GameObject* root = scene.CreateObject("Traffic Lights");
    eng::GameObject* notice = BuildNotice(scene);
    for (int n = 0; n < static_cast<int>(map.nodes.size()); ++n) {
        const CityMap::Node& node = map.nodes[static_cast<size_t>(n)];
        if (!node.trafficLight) continue;
        // The stop lines stand back from the middle by half the widest crossing road.
        float mouth = 0;
        for (const CityMap::Road& r : map.roads)
            if (r.from == n || r.to == n) mouth = std::max(mouth, r.width / 2);
        int k = 0;
        for (const CityMap::Road& r : map.roads) {
            if (r.from != n && r.to != n) continue;
            const Vec2 other = map.NodePosition(r.from == n ? r.to : r.from);
            // The road's two ends must lie apart, since a zero-length vector has no direction to
            // normalise.
            const Vec2 d = glm::normalize(node.position - other);  // heading into the junction
            // The second component of these 2D vectors is world z. Heading (0, 1), along +z, gives
            // right (1, 0), along +x.
            const Vec2 right(d.y, -d.x);
            const float lane = r.width / 4;
            // With crossing roads 12 m and 8 m wide, mouth is 6 and both stop lines lie 7.5 m from
            // the node. On the 12 m road the origin also moves 3 m right of the centre line, to
            // the middle of the right-hand half.
            const Vec2 at = node.position - d * (mouth + 1.5f) + right * lane;
            eng::GameObject* go =
                scene.CreateObject(node.id + " " + std::to_string(k++), root->transform());
            go->SetLayer(layers::IgnoreRaycast);
            // Passing x before z measures the angle from +z, as a yaw needs: heading +z gives 0
            // degrees and +x gives 90.
            const float heading = std::atan2(d.x, d.y) * eng::math::kRad2Deg;
            go->transform()->SetPositionAndRotation({at.x, 0, at.y},
                                                    eng::math::Euler(0, heading, 0));
            auto* light = go->AddComponent<MyTrafficLights>();
            light->fineNotice = notice;
            // The origin is already a quarter width right of the centre line, so another quarter
            // reaches the road's edge and the extra metre clears it: 4 m for a 12 m road.
            AddPole(scene, *light, r.width / 4 + 1.0f);
            AddApproach(go, r.width / 2);
        }
    }
    return root;
}
