/*
 * Builds a bus as one coloured mesh of boxes and flat quads, then passes it with wheel, axle, lamp
 * and shadow measurements to the engine's vehicle maker, which returns the template. BusBody works
 * in metres with the origin halfway along the bus, +Z to the front and +X to the kerb. The
 * builder's current colour applies to the shapes that follow, so each SetColor must stay ahead of
 * its parts.
 */
#include "game/bus/BusModel.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/Models.h"

namespace {

using eng::Vec3;

const Vec3 kGlass(0.16f, 0.22f, 0.30f);
const Vec3 kTrim(0.18f, 0.18f, 0.2f);

// Box given by its corners, the way vehicle parts are measured.
void Slab(eng::MeshBuilder& b, Vec3 lo, Vec3 hi) {
    // The box takes a centre and a full size, so lo must be the smaller corner on every axis:
    // -1.25 to 1.25 gives centre 0, size 2.5.
    b.Box((lo + hi) * 0.5f, hi - lo);
}

std::shared_ptr<eng::Mesh> BusBody(Vec3 paint) {
    eng::MeshBuilder b;
    const float hw = 1.25f, front = 5.5f, back = -5.5f;
    b.SetColor(paint);
    Slab(b, Vec3(-hw, 0.45f, back), Vec3(hw, 1.35f, front));
    Slab(b, Vec3(-hw, 1.35f, back), Vec3(hw, 3.0f, front));
    b.SetColor(Vec3(0.96f, 0.96f, 0.94f));  // roof and the belt line
    Slab(b, Vec3(-hw + 0.08f, 3.0f, back + 0.2f), Vec3(hw - 0.08f, 3.14f, front - 0.3f));
    // One centimetre wider than the walls, this strip covers the seam at 1.35 where the lower and
    // upper slabs meet.
    Slab(b, Vec3(-hw - 0.01f, 1.3f, back), Vec3(hw + 0.01f, 1.4f, front));
    b.SetColor(kTrim);  // bumpers and the skirt over the wheels
    Slab(b, Vec3(-hw, 0.32f, front - 0.05f), Vec3(hw, 0.62f, front + 0.08f));
    Slab(b, Vec3(-hw, 0.32f, back - 0.08f), Vec3(hw, 0.62f, back + 0.05f));
    // Side windows between pillars, both sides.
    b.SetColor(kGlass);
    for (float side : {-1.0f, 1.0f}) {
        // The glass stands 1.5 cm off the wall, since a quad in the wall's own plane would flicker
        // against it.
        const float x = side * (hw + 0.015f);
        for (int i = 0; i < 5; ++i) {
            // A step of 1.75 with 1.55 of glass leaves 0.2 m pillars. The last window runs from
            // 2.1 to 3.65, just short of the door at 3.9.
            const float z0 = -4.9f + static_cast<float>(i) * 1.75f, z1 = z0 + 1.55f;
            b.Quad(Vec3(x, 1.55f, z0), Vec3(x, 1.55f, z1), Vec3(x, 2.7f, z1), Vec3(x, 2.7f, z0),
                   Vec3(side, 0, 0));
        }
    }
    // The door on the kerb side (+X), the windscreen and the rear window.
    const float xd = hw + 0.02f;
    b.Quad(Vec3(xd, 0.5f, 3.9f), Vec3(xd, 0.5f, 5.0f), Vec3(xd, 2.75f, 5.0f), Vec3(xd, 2.75f, 3.9f),
           Vec3(1, 0, 0));
    b.Quad(Vec3(-1.12f, 1.25f, front + 0.01f), Vec3(1.12f, 1.25f, front + 0.01f),
           Vec3(1.12f, 2.75f, front + 0.01f), Vec3(-1.12f, 2.75f, front + 0.01f), Vec3(0, 0, 1));
    b.Quad(Vec3(-1.0f, 2.05f, back - 0.01f), Vec3(1.0f, 2.05f, back - 0.01f),
           Vec3(1.0f, 2.7f, back - 0.01f), Vec3(-1.0f, 2.7f, back - 0.01f), Vec3(0, 0, -1));
    // Tail lights and the number plate at the back.
    b.SetColor(Vec3(0.85f, 0.12f, 0.1f));
    Slab(b, Vec3(-hw + 0.08f, 0.75f, back - 0.03f), Vec3(-hw + 0.3f, 1.15f, back));
    Slab(b, Vec3(hw - 0.3f, 0.75f, back - 0.03f), Vec3(hw - 0.08f, 1.15f, back));
    b.SetColor(Vec3(0.95f, 0.95f, 0.9f));
    Slab(b, Vec3(-0.3f, 0.7f, back - 0.03f), Vec3(0.3f, 0.86f, back));
    // Destination sign over the windscreen.
    b.SetColor(Vec3(1.0f, 0.62f, 0.1f));
    // The sign starts at 2.8, above the windscreen's top edge at 2.75.
    b.Quad(Vec3(-0.8f, 2.8f, front + 0.02f), Vec3(0.8f, 2.8f, front + 0.02f),
           Vec3(0.8f, 2.95f, front + 0.02f), Vec3(-0.8f, 2.95f, front + 0.02f), Vec3(0, 0, 1));
    return b.Build();
}

}  // namespace

eng::Template BusModel(eng::Vec3 paint) {
    eng::models::VehicleDesc bus;
    bus.name = "Bus";
    bus.body = BusBody(paint);
    bus.wheelRadius = 0.5f;
    bus.wheelWidth = 0.36f;
    bus.halfTrack = 1.05f;
    bus.frontAxle = 3.6f;
    bus.rearAxle = -3.2f;
    bus.lightHalfWidth = 1.1f;
    bus.lightHeight = 0.75f;
    // Equal to the front of the body in BusBody; change the two together or the lamps leave the
    // nose.
    bus.lightZ = 5.5f;
    bus.lightSize = 0.18f;
    bus.shadowSize = eng::Vec2(3.3f, 12.4f);
    return eng::models::Vehicle(std::move(bus));
}
