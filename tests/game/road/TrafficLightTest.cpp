// Traffic lights through the real light objects at the map's junctions: the cycle on game time,
// lights started together staying in step, and the fine for a bus leaving on red or yellow.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Preferences.h"
#include "game/city/CityMap.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/road/MyTrafficLights.h"
#include "game/road/TrafficLights.h"
#include "tests/support/Harness.h"

namespace {

struct LightRig {
    test::Harness h;
    eng::Rigidbody* bus = nullptr;
    eng::GameObject* lights = nullptr;

    explicit LightRig(int32_t cash = 50) {
        h.engine().AddSystem<eng::PhysicsWorld>();
        eng::PlayerPrefs::SetInt(keys::totalCash, cash);
        h.Build([&](eng::Scene& s) {
            s.CreateObject("Ledger")->AddComponent<CashManager>();
            eng::GameObject* root = s.CreateObject("Player Bus");
            root->SetTag(tags::Player);
            bus = root->AddComponent<eng::Rigidbody>();
            bus->SetUseGravity(false);
            root->AddComponent<eng::BoxCollider>()->SetSize({2.5f, 3, 12});
            root->transform()->SetPosition({-1000, 1.5f, -1000});
            lights = BuildTrafficLights(s, CityMap::First());
        });
    }
    MyTrafficLights& Light(int i) {
        return *lights->transform()->GetChild(i)->gameObject()->GetComponent<MyTrafficLights>();
    }
    /// Puts the bus on light i's approach, its nose `before` metres short of the stop line.
    void OnApproach(int i, float before) {
        eng::Transform* t = lights->transform()->GetChild(i);
        bus->transform()->SetPositionAndRotation(t->TransformPoint({0, 1.5f, -before - 6}),
                                                 t->rotation());
        bus->SetVelocity(eng::Vec3(0));
    }
    /// Drives on into the junction until the bus is clear of the approach.
    void DriveOut(float speed = 10) {
        for (int k = 0; k < 150; ++k) {
            bus->SetVelocity(bus->transform()->forward() * speed);
            h.Step();
        }
    }
};

bool Shows(const MyTrafficLights& l, TrafficLight light) {
    const bool g = l.greenLight->activeSelf(), y = l.yellowLight->activeSelf(),
               r = l.redLight->activeSelf();
    return g + y + r == 1 && (light == TrafficLight::Green    ? g
                              : light == TrafficLight::Yellow ? y
                                                              : r);
}

TEST(TrafficLights, StandAtEveryApproachOfTheMarkedJunctions) {
    LightRig rig;
    const CityMap& map = CityMap::First();
    int approaches = 0, junctions = 0;
    for (int n = 0; n < static_cast<int>(map.nodes.size()); ++n) {
        if (!map.nodes[static_cast<size_t>(n)].trafficLight) continue;
        ++junctions;
        for (const auto& r : map.roads) approaches += r.from == n || r.to == n;
    }
    EXPECT_EQ(junctions, 27);
    EXPECT_EQ(rig.lights->transform()->childCount(), approaches);
}

TEST(TrafficLights, CycleGreenYellowRedYellowOnGameTimeAndStayInStep) {
    LightRig rig;
    rig.h.Step();
    struct Sample {
        double at;  // seconds after the start
        TrafficLight light;
    };
    // Green 6 s, yellow 2 s, red 6 s, yellow 2 s, a frame between changes.
    const Sample samples[] = {
        {0.5, TrafficLight::Green},   {5.8, TrafficLight::Green},   {6.3, TrafficLight::Yellow},
        {7.9, TrafficLight::Yellow},  {8.4, TrafficLight::Red},     {14.0, TrafficLight::Red},
        {14.5, TrafficLight::Yellow}, {16.0, TrafficLight::Yellow}, {16.6, TrafficLight::Green},
        {22.0, TrafficLight::Green},  {22.6, TrafficLight::Yellow}};
    double now = 0;
    const int n = rig.lights->transform()->childCount();
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        rig.h.StepSeconds(s.at - now);
        now = s.at;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(rig.Light(i)._trafficLight, s.light) << "light " << i;
            ASSERT_TRUE(Shows(rig.Light(i), s.light)) << "light " << i;
        }
    }
}

TEST(TrafficLights, LeavingTheApproachOnRedOrEitherYellowCostsTwoAndOnGreenNothing) {
    struct Case {
        double wait;  // seconds of the cycle before the bus drives out
        int32_t after;
    };
    // From 50: green, yellow before red, red, yellow before green.
    for (const Case c : {Case{1, 50}, Case{6.5, 48}, Case{10, 48}, Case{14.6, 48}}) {
        SCOPED_TRACE(c.wait);
        LightRig rig(50);
        rig.OnApproach(0, 5);
        rig.h.StepSeconds(c.wait);
        rig.DriveOut(20);
        EXPECT_EQ(CashManager::Balance(), c.after);
    }
}

TEST(TrafficLights, AFineNeverTakesTheBalanceBelowZeroAndTheBusIsTold) {
    LightRig rig(1);
    rig.OnApproach(3, 5);
    rig.h.StepSeconds(10);
    rig.DriveOut(20);
    EXPECT_EQ(CashManager::Balance(), 0);
    eng::GameObject* notice = rig.h.scene().Find("Traffic Fine Notice", true);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
}

TEST(TrafficLights, ABusThatEntersOnGreenAndLeavesOnYellowIsFined) {
    LightRig rig(50);
    rig.OnApproach(5, 20);
    rig.h.StepSeconds(1);
    // It crawls up on green and is still on the approach when the light turns.
    for (int k = 0; k < 60 * 6; ++k) {
        rig.bus->SetVelocity(rig.bus->transform()->forward() * 2.0f);
        rig.h.Step();
    }
    ASSERT_EQ(rig.Light(5)._trafficLight, TrafficLight::Yellow);
    EXPECT_EQ(CashManager::Balance(), 50);
    rig.DriveOut(20);
    EXPECT_EQ(CashManager::Balance(), 48);
}

}  // namespace
