// Cost of one fixed physics step as the amount of static scenery grows: one box body drives a
// circle over a ground slab with 0, 3,000 or 10,000 static boxes standing around it (a city has
// about 900). Scenery that does not move should add nothing to a step, so the three times should
// match within noise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using eng::Vec3;

constexpr float kDt = 0.02f;
constexpr float kCircleRadius = 20;  // the body's path; the scenery starts well outside it
constexpr float kSpacing = 8;        // metres between scenery boxes on the grid

struct Scenery {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::PhysicsWorld* world = nullptr;
    eng::Rigidbody* body = nullptr;
    int step = 0;

    explicit Scenery(int boxes) {
        eng::log::SetQuiet(true);
        eng::Scene& s = engine->scenes().activeScene();
        s.BeginBuild();
        eng::GameObject* ground = s.CreateObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->SetSize({2000, 1, 2000});
        // Boxes on a square grid around the middle, skipping the cells the body drives through.
        const int side = static_cast<int>(std::ceil(std::sqrt(boxes + 64.0)));
        int placed = 0;
        for (int k = 0; placed < boxes; ++k) {
            const float x = (static_cast<float>(k % side) - side * 0.5f) * kSpacing;
            const float z = (static_cast<float>(k / side) - side * 0.5f) * kSpacing;
            if (std::hypot(x, z) < kCircleRadius + 10) continue;
            eng::GameObject* go = s.CreateObject("Building");
            go->transform()->SetPosition({x, 5, z});
            go->AddComponent<eng::BoxCollider>()->SetSize({5, 10, 5});
            ++placed;
        }
        eng::GameObject* car = s.CreateObject("Car");
        car->transform()->SetPosition({kCircleRadius, 0.75f, 0});
        car->AddComponent<eng::BoxCollider>()->SetSize({2, 1.5f, 4});
        body = car->AddComponent<eng::Rigidbody>();
        body->SetMass(1200);
        s.EndBuild();
        world = &eng::PhysicsWorld::Of(*engine);
    }

    void Step() {
        // Steered round the circle by setting its velocity, as a simple driver script would.
        const float a = static_cast<float>(++step) * kDt * 0.5f;
        const Vec3 v = body->velocity();
        body->SetVelocity({-std::sin(a) * 10.0f, v.y, std::cos(a) * 10.0f});
        world->FixedStep(kDt);
    }
};

void BM_StepAmongStaticBoxes(benchmark::State& state) {
    Scenery scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    const eng::PhysicsWorld::Counts n = scene.world->counts();
    state.counters["objects"] = static_cast<double>(n.objects);
    state.counters["pairs"] = static_cast<double>(n.pairs);
    state.SetLabel("one moving box body, static boxes around it");
}
BENCHMARK(BM_StepAmongStaticBoxes)
    ->Arg(0)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
