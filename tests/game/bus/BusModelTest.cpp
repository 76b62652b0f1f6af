/*
 * Instantiates the plain bus model away from the origin and checks the world bounds of its named
 * parts against each other and against the ground. The measurements subtract the spawn point, so x
 * = 10 and z = 20 in the checks have to match the position given to Instantiate.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/bus/BusModel.h"
#include "tests/support/Harness.h"

namespace {

// A missing child gives empty bounds, which the emptiness checks on the body and wheels turn into
// a clear failure.
eng::Bounds BoundsOf(eng::GameObject* root, const char* child) {
    eng::Transform* t = root->transform()->Find(child);
    return t ? t->gameObject()->GetComponent<eng::MeshRenderer>()->worldBounds() : eng::Bounds{};
}

TEST(BusModel, StandsOnItsWheelsWithLightsAtTheFrontAndAShadowUnderIt) {
    test::Harness h;
    eng::GameObject* bus = nullptr;
    h.Build([&](eng::Scene& s) {
        bus = s.Instantiate(BusModel(), eng::Vec3(10, 0, 20), eng::math::Identity());
    });
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->name(), "Bus");

    const eng::Bounds body = BoundsOf(bus, "Body");
    ASSERT_FALSE(body.empty());
    EXPECT_NEAR(body.max.z - body.min.z, 11.2f, 0.2f) << "an 11 m bus with its bumpers";
    EXPECT_NEAR(body.center().x, 10.0f, 0.02f) << "centred across (the door stands out a little)";
    EXPECT_GT(body.min.y, 0.2f) << "the body rides above the road";

    struct Wheel {
        const char* name;
        float side, along;
    };
    for (const Wheel& w : {Wheel{"Wheel FL", -1, 1}, Wheel{"Wheel FR", 1, 1},
                           Wheel{"Wheel RL", -1, -1}, Wheel{"Wheel RR", 1, -1}}) {
        SCOPED_TRACE(w.name);
        const eng::Bounds b = BoundsOf(bus, w.name);
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << "touches the ground";
        // Multiplying by the sign lets one check serve both sides: a left wheel centred at x = 9
        // gives (9 - 10) * -1 = 1, which passes 0.8, while the same wheel on the right would give
        // -1.
        EXPECT_GT((b.center().x - 10.0f) * w.side, 0.8f) << "on its own side";
        EXPECT_GT((b.center().z - 20.0f) * w.along, 3.0f) << "on its own axle";
        EXPECT_LT(b.max.x, body.max.x + 0.05f) << "under the body, not beside it";
        EXPECT_GT(b.min.x, body.min.x - 0.05f);
    }

    const eng::Bounds lights = BoundsOf(bus, "Headlights");
    EXPECT_NEAR(lights.max.z, body.max.z, 0.15f) << "at the front (+Z)";
    const eng::Bounds shadow = BoundsOf(bus, "Shadow");
    EXPECT_LT(shadow.max.y, 0.05f) << "flat on the ground";
    EXPECT_GT(shadow.max.z - shadow.min.z, body.max.z - body.min.z) << "reaches past both ends";
}

}  // namespace
