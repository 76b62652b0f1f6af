// The starter bus as the catalogue fits it, on flat ground: the figures a first-time player
// drives level 1 with.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/bus/BusFixture.h"

namespace {

struct Figures {
    float zeroTo50 = -1, brake50Metres = -1, coast40Seconds = -1;
};

// Full throttle to 50 km/h, a full brake to rest, then up to 40 and the pedals released.
Figures Measure(test::BusRig& rig) {
    Figures f;
    pkg::vehicle::VehicleController& bus = *rig.controller();
    auto position = [&] { return rig.root->transform()->position(); };
    rig.h.Step(40);  // settle on the springs
    rig.Pedals(1, 0);
    double start = eng::Time::time();
    if (!rig.h.StepUntil([&] { return bus.speedKmh() >= 50; }, 30)) return f;
    f.zeroTo50 = static_cast<float>(eng::Time::time() - start);
    eng::Vec3 from = position();
    rig.Pedals(0, 1);
    if (!rig.h.StepUntil([&] { return bus.speedKmh() < 0.5f; }, 10)) return f;
    f.brake50Metres = glm::distance(from, position());
    rig.Pedals(1, 0);
    if (!rig.h.StepUntil([&] { return bus.speedKmh() >= 40; }, 30)) return f;
    rig.Pedals(0, 0);
    start = eng::Time::time();
    if (!rig.h.StepUntil([&] { return bus.speedKmh() < 0.5f; }, 30)) return f;
    f.coast40Seconds = static_cast<float>(eng::Time::time() - start);
    return f;
}

TEST(BusHandling, TheStarterBusPullsBrakesAndCoastsLikeACityBus) {
    test::BusRig rig(0);
    const Figures f = Measure(rig);
    std::printf("%s: 0-50 %.2f s, 50-0 %.1f m, coast 40-0 %.1f s\n", rig.record().name.c_str(),
                f.zeroTo50, f.brake50Metres, f.coast40Seconds);
    EXPECT_GE(f.zeroTo50, 10.0f);
    EXPECT_LE(f.zeroTo50, 12.0f);
    EXPECT_GT(f.brake50Metres, 8.0f);
    EXPECT_LT(f.brake50Metres, 25.0f);
    EXPECT_GT(f.coast40Seconds, 4.0f);
    EXPECT_LE(f.coast40Seconds, 8.0f);
}

}  // namespace
