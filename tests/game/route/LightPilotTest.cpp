// The autopilot with its eye on the traffic lights: it stands at the stop line while the light
// is red or yellow and drives on at green, so it is never fined; without it the same drive is.
#include <gtest/gtest.h>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/LightPilot.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Preferences.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/road/MyTrafficLights.h"
#include "tests/game/route/RouteFixture.h"

namespace {

using routetest::FlatDistance;

/// The light on the avenue's approach from the west into the junction at (-200, 0).
eng::Transform* AvenueLight(eng::Scene& scene) {
    eng::GameObject* all = scene.Find("Traffic Lights");
    for (int i = 0; all && i < all->transform()->childCount(); ++i) {
        eng::Transform* t = all->transform()->GetChild(i);
        if (t->gameObject()->name().rfind("n-200+0 ", 0) == 0 && t->forward().x > 0.9f) return t;
    }
    return nullptr;
}

/// Drives from 16 m before the light's stop line, just as it has turned red, to 40 m past it.
int32_t DriveThroughOnRed(bool watchLights, float& waited) {
    routetest::Level level(0);
    level.h.Step(30);
    auto* pilot = app::AttachAutopilot(level.h.scene());
    EXPECT_NE(pilot, nullptr);
    if (!pilot) return -1;
    if (watchLights)
        app::AttachLightPilot(level.h.scene(), *pilot)->onWaited = [&](float s) { waited += s; };
    eng::Transform* light = AvenueLight(level.h.scene());
    EXPECT_NE(light, nullptr);
    if (!light) return -1;
    auto* lights = light->gameObject()->GetComponent<MyTrafficLights>();
    EXPECT_TRUE(level.h.StepUntil([&] { return lights->_trafficLight == TrafficLight::Red; }, 20));
    eng::PlayerPrefs::SetInt(keys::totalCash, 50);
    auto* body = level.bus->GetComponent<eng::Rigidbody>();
    body->transform()->SetPositionAndRotation(light->TransformPoint({0, 0.6f, -22}),
                                              light->rotation());
    body->SetVelocity(eng::Vec3(0));
    eng::Transform* target = nullptr;
    level.h.Build([&](eng::Scene& s) {
        target = s.CreateObject("Past the junction")->transform();
        target->SetPosition(light->TransformPoint({0, 0, 40}));
    });
    level.line->Retarget(target);
    EXPECT_TRUE(level.h.StepUntil(
        [&] {
            return pilot->state() == app::Autopilot::State::Arrived &&
                   FlatDistance(level.BusPosition(), target->position()) < 6;
        },
        60));
    return CashManager::Balance();
}

TEST(LightPilot, WaitsAtRedAndYellowAndIsNeverFinedWhereAnAutopilotAloneIs) {
    float waited = 0;
    EXPECT_EQ(DriveThroughOnRed(true, waited), 50);
    // What is left of the red and the yellow before green once it has pulled up at the line.
    EXPECT_GT(waited, 1.5f);
    EXPECT_LT(waited, 8.0f);
    float unused = 0;
    EXPECT_EQ(DriveThroughOnRed(false, unused), 48) << "the autopilot alone drives through on red";
}

}  // namespace
