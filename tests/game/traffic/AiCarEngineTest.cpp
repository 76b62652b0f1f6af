// The self-driving car on its wheel colliders: it drives its loop at a town pace, steers away
// from what its sensors find, backs away from what it stands against, ignores triggers, and
// survives degenerate routes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/AiCarEngine.h"
#include "game/traffic/Route.h"
#include "game/traffic/TrafficBuilder.h"
#include "packages/vehicle/testmap/TestMap.h"
#include "tests/support/Harness.h"

namespace {

struct Lane {
    std::unique_ptr<test::Harness> h = std::make_unique<test::Harness>(0.02);
    AiCarEngine* car = nullptr;
    eng::Rigidbody* body() const { return car->rb; }
    float SpeedKmh() const { return glm::length(car->rb->velocity()) * 3.6f; }
};

/// A route along +Z (points every 10 m from z = 0) with an AiCarEngine car at its start.
Lane StraightRoad(int points = 30, std::function<void(eng::Scene&)> extra = {}) {
    Lane l;
    l.h->Build([&](eng::Scene& s) {
        pkg::vehicle::testmap::BuildGround(s, 2000, 20);
        eng::GameObject* routeGo = s.CreateObject("Route");
        auto* route = routeGo->AddComponent<Route>();
        route->pathTransforms.push_back(routeGo->transform());
        for (int i = 0; i < points; ++i) {
            eng::GameObject* p = s.CreateObject("P", routeGo->transform());
            p->transform()->SetPosition({0, 0.5f, 10.0f * static_cast<float>(i + 1)});
            route->pathTransforms.push_back(p->transform());
        }
        if (extra) extra(s);
        l.car = BuildAiCar(s, 0, routeGo, nullptr)->GetComponent<AiCarEngine>();
        l.car->transform()->SetPosition({0, 0.1f, 0});
    });
    return l;
}

eng::GameObject* Block(eng::Scene& s, eng::Vec3 at, eng::Vec3 size, const char* tag,
                       bool trigger = false) {
    eng::GameObject* go = s.CreateObject("Block");
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
}

TEST(AiCar, DrivesItsRouteAtATownPace) {
    Lane l = StraightRoad();
    l.h->StepSeconds(12);
    EXPECT_GT(l.SpeedKmh(), 15) << "the template's torque must move a car this heavy";
    EXPECT_LT(l.SpeedKmh(), 32);
    EXPECT_GT(l.car->currentNode, 3);
    EXPECT_LT(std::fabs(l.car->transform()->position().x), 2.0f);
}

TEST(AiCar, SteersAwayFromTheSideItsSensorsFind) {
    struct Case {
        float x, width;
        const char* tag;
        float expected;  // sign of the steer angle wanted
    } cases[] = {{0.9f, 0.6f, "Obstacles", -1}, {-0.9f, 0.6f, "AI", 1}, {0, 1.8f, "Obstacles", 1}};
    for (const Case& c : cases) {
        Lane l = StraightRoad(30, [&](eng::Scene& s) {
            Block(s, {c.x, 0.8f, 30}, {c.width, 1.6f, 0.6f}, c.tag);
        });
        bool steered = false;
        // Met on the move: at rest a sensor hit starts a reversing instead.
        for (int i = 0; i < 600 && !steered; ++i) {
            l.h->Step();
            steered = l.car->avoiding && l.car->targetSteerAngle * c.expected >= 0.45f * 35;
        }
        EXPECT_TRUE(steered) << c.tag << " at x = " << c.x;
    }
}

TEST(AiCar, BacksAwayFromAnObstacleItStandsAgainst) {
    // A wall right in front of a car at rest: it cannot steer round it, so it reverses.
    Lane l = StraightRoad(30, [](eng::Scene& s) {
        Block(s, {0, 0.8f, 4.5f}, {6, 1.6f, 0.6f}, "Obstacles");
    });
    const float start = l.car->transform()->position().z;
    bool reversed = false;
    for (int i = 0; i < 300 && !reversed; ++i) {
        l.h->Step();
        reversed = l.car->reversing;
    }
    ASSERT_TRUE(reversed) << "a car at rest before an obstacle never started reversing";
    l.h->StepSeconds(4);
    EXPECT_LT(l.car->transform()->position().z, start - 1.0f) << "it did not back away";
}

TEST(AiCar, SensorsIgnoreTriggers) {
    Lane l = StraightRoad(30, [](eng::Scene& s) {
        Block(s, {0.9f, 0.8f, 9}, {2, 1.6f, 0.6f}, "Obstacles", true);
    });
    for (int i = 0; i < 150; ++i) {
        l.h->Step();
        ASSERT_FALSE(l.car->avoiding) << "a trigger counted as an obstacle";
    }
}

TEST(AiCar, DegenerateRoutesNeitherCrashNorGoNaN) {
    // One point, on the car itself: the steering has no direction and the index stays 0.
    Lane l = StraightRoad(1);
    l.car->route->pathTransforms.back()->SetPosition(l.car->transform()->position());
    l.h->StepSeconds(2);
    EXPECT_EQ(l.car->currentNode, 0);
    EXPECT_FALSE(std::isnan(l.car->targetSteerAngle));
    // No points at all.
    Lane empty = StraightRoad(0);
    empty.h->StepSeconds(1);
    EXPECT_TRUE(empty.car->nodes.empty());
    EXPECT_FALSE(std::isnan(empty.car->transform()->position().x));
}

}  // namespace
