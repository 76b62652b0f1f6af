#pragma once
// A small city for the traffic tests: flat ground, square lane loops and sidewalk loops built
// through the game's own traffic builder, a player bus and (when asked) a camera.
#include <memory>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/city/CityTraffic.h"
#include "game/core/CashManager.h"
#include "game/traffic/TrafficBuilder.h"
#include "game/traffic/TrafficSpawner.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/testmap/TestMap.h"
#include "tests/support/Harness.h"

namespace test {

/// A closed square loop of `side` metres centred on (cx, cz), clockwise seen from above, with a
/// point every `step` metres.
inline CityTraffic::Loop Square(std::string id, float cx, float cz, float side, float step,
                                int layer = 1) {
    CityTraffic::Loop loop{std::move(id), "city", layer, {}};
    const float h = side / 2;
    const eng::Vec2 corners[] = {
        {cx - h, cz + h}, {cx + h, cz + h}, {cx + h, cz - h}, {cx - h, cz - h}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 a = corners[i], b = corners[(i + 1) % 4];
        const int n = static_cast<int>(side / step);
        for (int k = 0; k < n; ++k)
            loop.points.push_back(a + (b - a) * (static_cast<float>(k) / n));
    }
    return loop;
}

struct TrafficWorld {
    std::unique_ptr<Harness> h = std::make_unique<Harness>(0.02);
    eng::GameObject* bus = nullptr;
    eng::GameObject* camera = nullptr;

    eng::Rigidbody* busBody() const { return bus->GetComponent<eng::Rigidbody>(); }
    eng::GameObject* Find(const char* name) const { return h->scene().Find(name, true); }
};

/// The bus at `busAt` facing +Z, the traffic of `data` built around it.
inline TrafficWorld BuildWorld(const CityTraffic& data, eng::Vec3 busAt, TrafficOptions options,
                               bool withCamera = false, bool cash = false) {
    TrafficWorld w;
    // The renderer, headless, runs the visibility pass that tells cars and walkers they are seen.
    if (withCamera) w.h->engine().AddSystem<eng::Renderer>(eng::RenderSettings{});
    // The pool's picker remembers across scenes; each test starts from a fresh one.
    eng::DataAssets::Get<TrafficSpawner>().picker() = GetRandomIndexForAICar(1);
    w.h->Build([&](eng::Scene& s) {
        pkg::vehicle::testmap::BuildGround(s, 2000, 20);
        w.bus = pkg::vehicle::BuildVehicle(s, pkg::vehicle::CityBus(), busAt, 0);
        w.bus->SetLayer(10);
        if (cash) s.CreateObject("Cash")->AddComponent<CashManager>();
        if (withCamera) {
            w.camera = s.CreateObject("Main Camera");
            w.camera->AddComponent<eng::Camera>()->farClipPlane = 400;
            w.camera->transform()->SetPosition(busAt + eng::Vec3(0, 6, -16));
        }
        BuildTraffic(s, data, w.bus, false, options);
    });
    return w;
}

}  // namespace test
