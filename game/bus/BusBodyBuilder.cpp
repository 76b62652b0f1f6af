/*
 * Builds a bus body from boxes and quads, working from the measures and colours in its record.
 * Layout turns the record into positions shared by all the parts, and BodyBuilder uses them in two
 * passes: MakeShell makes the large meshes once, when the template is created, and Build makes the
 * objects, doors, wheels, seats and anchors at each spawn around those shared meshes. Build also
 * fills BusSpecificStuff with the parts other code needs. The body's origin is at ground level in
 * its middle, with +Z forward, +Y up and the doors on the +X side.
 */
#include "game/bus/BusBodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/ProceduralTextures.h"
#include "game/bus/BusFitting.h"
#include "game/bus/BusLamps.h"
#include "game/bus/PerBusBehaviour.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Fixed colours for parts that look the same on each bus; the paint, stripe, roof and fabric
// colours come from the record instead.
const Vec3 kTrim(0.13f, 0.13f, 0.15f);
const Vec3 kTyre(0.09f, 0.09f, 0.1f);
const Vec3 kRim(0.72f, 0.73f, 0.75f);
const Vec3 kFloor(0.3f, 0.31f, 0.34f);
const Vec3 kCeiling(0.86f, 0.87f, 0.86f);
const Vec3 kRail(0.95f, 0.78f, 0.12f);
const Vec3 kLens(0.88f, 0.9f, 0.9f);
const Vec3 kTailLens(0.45f, 0.06f, 0.06f);
const Vec3 kSkin(0.86f, 0.66f, 0.52f);
const Vec3 kSleeve(0.16f, 0.22f, 0.38f);
const float kDoorSwing = 85.0f;  // degrees a leaf swings out
const float kDoorTime = 0.9f;    // seconds to open or close

// A stretch along the bus, with `z0` the rear end and `z1` the front end. Contains excludes the
// ends themselves, and a positive margin widens the stretch at both ends.
struct Span {
    float z0, z1;
    float length() const { return z1 - z0; }
    bool Contains(float z, float margin = 0) const { return z > z0 - margin && z < z1 + margin; }
};

/// Every measure of one body, derived once from its record.
struct Layout {
    // `d`, `axles` and `seat` are copies, so a Layout does not depend on the record it was made
    // from.
    BusBodyDesc d;
    BusAxles axles;
    Vec3 seat;  // driver's seat (the seated driver's origin)
    float hw, front, back, H;
    bool dd, coach;
    float skirt = 0.3f, floorY = 0.45f, archTop = 1.12f, beltY, winTop;
    // Double deck: the upper deck's floor and window band.
    float upperFloor = 2.4f, upperBelt = 2.62f;
    Span frontDoor{0, 0}, rearDoor{0, 0};
    bool hasRearDoor;
    std::vector<Span> arches;

    explicit Layout(const BusData& bus)
        : d(bus.body), axles(AxlesOf(bus.body)), seat(bus.drivingSeatPos) {
        // Example used in the comments below: length 12, width 2.5, height 3.0, one deck, wheel
        // radius 0.5, front axle at 3.3, rear axles at -3 and -4.3, with a rear door. It gives
        // `hw` 1.25, `front` 6, `back` -6, `beltY` 1.22 and `winTop` 2.58.
        hw = d.width * 0.5f;
        front = d.length * 0.5f;
        back = -front;
        H = d.height;
        dd = d.decks >= 2;
        // A coach is recognised by height alone: one deck and at least 3.4 high. It then gets a
        // higher belt line, taller seat backs and luggage hatches, and no roof pod.
        coach = !dd && H >= 3.4f;
        beltY = coach ? 1.45f : 1.22f;
        winTop = dd ? 2.2f : H - (coach ? 0.32f : 0.42f);
        // Each arch reaches 0.16 beyond the tyre, so the example's front arch is 3.3 ± 0.66, or
        // 2.64 to 3.96.
        const float archHalf = axles.wheelRadius + 0.16f;
        arches.push_back({axles.front - archHalf, axles.front + archHalf});
        // Two rear axles share one arch, from behind the last to ahead of the first: -4.96 to
        // -2.34 in the example. `axles.rear` must hold at least one axle, ordered from front to
        // back. The front arch is pushed first and the rear one last, and the door positions below
        // depend on that.
        arches.push_back({axles.rear.back() - archHalf, axles.rear.front() + archHalf});
        // The front door fills the space between the front arch and the nose, 4.08 to 5.78 in the
        // example, so moving the front axle also changes the door's width.
        frontDoor = {arches.front().z1 + 0.12f, front - 0.22f};
        hasRearDoor = d.rearDoor;
        const float r0 = arches.back().z1 + 0.3f;
        // Worked out even for a bus without a rear door, so check `hasRearDoor` before using it.
        // In the example it runs from -2.04 to -0.74.
        rearDoor = {r0, r0 + 1.3f};
    }
    float windscreenBottom() const { return 1.02f; }
};

// Adds a box from two opposite corners. `lo` has to be below `hi` on each axis because the size is
// their difference, so code that mirrors a part by `side` orders its x values with min and max
// first.
void Slab(eng::MeshBuilder& b, Vec3 lo, Vec3 hi) {
    b.Box((lo + hi) * 0.5f, hi - lo);
}

/// A pane facing out of the side `side` (-1 left, +1 right) and back in, so it tints both views.
void SidePane(eng::MeshBuilder& g, float x, float side, float z0, float z1, float y0, float y1) {
    for (float n : {side, -side})
        g.Quad(Vec3(x, y0, z0), Vec3(x, y0, z1), Vec3(x, y1, z1), Vec3(x, y1, z0), Vec3(n, 0, 0));
}

void EndPane(eng::MeshBuilder& g, float z, float x0, float x1, float y0, float y1,
             bool twoSided = true) {
    // The sign of `z` tells which end the pane closes, so the first quad faces away from the bus.
    // The second faces inward and is needed only where the pane can be seen from inside.
    const float out = z > 0 ? 1.0f : -1.0f;
    g.Quad(Vec3(x0, y0, z), Vec3(x1, y0, z), Vec3(x1, y1, z), Vec3(x0, y1, z), Vec3(0, 0, out));
    if (twoSided)
        g.Quad(Vec3(x0, y0, z), Vec3(x1, y0, z), Vec3(x1, y1, z), Vec3(x0, y1, z),
               Vec3(0, 0, -out));
}

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

/// Runs of glass along one side between `from` and `to`, interrupted by `gaps`; `panes` are
/// spread over them by length.
std::vector<Span> GlassRuns(float from, float to, std::vector<Span> gaps) {
    std::sort(gaps.begin(), gaps.end(), [](const Span& a, const Span& b) { return a.z0 < b.z0; });
    std::vector<Span> runs;
    float at = from;
    for (const Span& g : gaps) {
        // Glass stops 0.12 short of a gap, and a run of 0.3 or less is dropped, to be painted
        // later by WindowBand. In the example the right side, -5.68 to 5.86, becomes -5.68 to
        // -2.16 and -0.62 to 3.96; nothing remains ahead of the front door.
        if (g.z0 - 0.12f > at + 0.3f) runs.push_back({at, g.z0 - 0.12f});
        // Taking the larger value keeps the position from moving backward when gaps overlap.
        at = std::max(at, g.z1 + 0.12f);
    }
    if (to > at + 0.3f) runs.push_back({at, to});
    return runs;
}

/// The body's big meshes (shell, interior, glass, seat rows). They depend only on the bus's
/// measures and colours, so they are made once when its template is made and every spawn of that
/// bus shares them: making them at the level's start press cost most of that frame.
struct ShellMeshes {
    std::shared_ptr<eng::Mesh> body, interior, glass, seats;
};

// Makes the meshes and objects of one body. It keeps a reference to the Layout, which must outlive
// it, and `glass_` is empty until Build creates it, so nothing called from MakeShell may use that
// material.
class BodyBuilder {
public:
    explicit BodyBuilder(const Layout& l) : l_(l) {
        paint_ = l.d.color;
        stripe_ = l.d.stripe;
        roof_ = Mix(paint_, Vec3(0.92f), 0.75f);
        fabric_ = Mix(stripe_ * 0.6f, Vec3(0.12f, 0.14f, 0.3f), 0.5f);
    }

    ShellMeshes MakeShell() {
        // The paint, glass and interior are gathered in separate builders because glass needs a
        // transparent material of its own. Front, Rear and Roof go on adding to the body builder
        // that Shell began, so any transform set on it must be reset before the next step.
        eng::MeshBuilder body, glass, interior;
        Shell(body, glass);
        Front(body, glass);
        Rear(body, glass);
        Roof(body);
        Interior(interior);
        return {body.Build(), interior.Build(), glass.Build(), SeatRowsMesh()};
    }

    eng::GameObject* Build(eng::Scene& s, const ShellMeshes& shell) {
        eng::GameObject* root = s.CreateObject(kBusBodyName);
        auto* animator = root->AddComponent<eng::Animator>();
        auto* stuff = root->AddComponent<BusSpecificStuff>();
        // Created anew for each spawn, unlike the shared meshes. The body panes and the door panes
        // use this same material, also handed to `stuff`, so a change to it affects the glass of
        // this bus alone. It has to exist before Doors runs.
        glass_ = eng::Material::Create(eng::ShaderKind::Lit);
        glass_->transparent = true;
        glass_->color = eng::Vec4(0.1f, 0.16f, 0.22f, 0.7f);
        stuff->GlassMaterial = glass_;
        Tr* t = root->transform();

        Part(s, "Body", t, shell.body, eng::models::Painted());
        Part(s, "Interior", t, shell.interior, eng::models::Painted());
        Part(s, "Glass", t, shell.glass, glass_);
        Signs(s, t);
        Lamps(s, t, stuff);
        Doors(s, t, animator);
        Wheels(s, t, stuff);
        Seats(s, t, stuff, shell);
        Cab(s, t, stuff);
        Paths(s, t, stuff);
        Shadow(s, t);
        return root;
    }

private:
    using Tr = eng::Transform;

    static eng::GameObject* Part(eng::Scene& s, const std::string& name, Tr* parent,
                                 std::shared_ptr<eng::Mesh> mesh,
                                 const std::shared_ptr<eng::Material>& material,
                                 Vec3 at = Vec3(0)) {
        // `at` is relative to the parent, so a part hung on a door leaf or the steering wheel
        // moves with it.
        eng::GameObject* go = s.CreateObject(name, parent);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<eng::MeshRenderer>(std::move(mesh), material);
        return go;
    }
    // An empty object that marks only a place, used for seats and walking points.
    static eng::GameObject* Anchor(eng::Scene& s, const std::string& name, Tr* parent, Vec3 at) {
        eng::GameObject* go = s.CreateObject(name, parent);
        go->transform()->SetLocalPosition(at);
        return go;
    }

    // --- outside ---------------------------------------------------------------------------

    /// Both sides: lower panels round the wheel arches, the window band, the band over it.
    void Shell(eng::MeshBuilder& b, eng::MeshBuilder& g) {
        for (float side : {-1.0f, 1.0f}) {
            LowerSide(b, side);
            WindowBand(b, g, side, l_.beltY, l_.winTop, Gaps(side, true));
            if (l_.dd) {
                // Between the decks, then the upper deck's windows all along.
                Band(b, side, l_.winTop, l_.upperBelt, l_.back, l_.front, paint_);
                Stripe(b, side, l_.upperBelt - 0.2f, l_.upperBelt - 0.08f, {{l_.back, l_.front}});
                // The upper windows get no gaps, so they run on above the doors. On a bus 4.2 high
                // they span 2.62 to 3.86, and the painted band over them ends at 4.14, just inside
                // the roof slab that starts at 4.1.
                WindowBand(b, g, side, l_.upperBelt, l_.H - 0.34f, {});
                Band(b, side, l_.H - 0.34f, l_.H - 0.06f, l_.back, l_.front, paint_);
            } else {
                Band(b, side, l_.winTop, l_.H - 0.06f, l_.back, l_.front, paint_);
            }
        }
    }

    std::vector<Span> Gaps(float side, bool withDoors) const {
        std::vector<Span> gaps;
        // Doors exist on the right side only, so the left side gets an empty list and its panels
        // and windows run through.
        if (side > 0 && withDoors) {
            gaps.push_back(l_.frontDoor);
            if (l_.hasRearDoor) gaps.push_back(l_.rearDoor);
        }
        return gaps;
    }

    void Band(eng::MeshBuilder& b, float side, float y0, float y1, float z0, float z1,
              Vec3 colour) {
        b.SetColor(colour);
        // The panel is 0.05 thick, with its outer face at the half width and its thickness inward.
        // With `hw` 1.25 the right side spans x 1.20 to 1.25 and the left -1.25 to -1.20.
        const float x = side * l_.hw;
        Slab(b, Vec3(std::min(x, x - side * 0.05f), y0, z0),
             Vec3(std::max(x, x - side * 0.05f), y1, z1));
    }

    void Stripe(eng::MeshBuilder& b, float side, float y0, float y1,
                const std::vector<Span>& spans) {
        b.SetColor(stripe_);
        // The stripe starts 0.01 inside the skin and ends 0.012 outside it, so its face never lies
        // in the panel's plane, where the two would flicker.
        const float x0 = side * (l_.hw - 0.01f), x1 = side * (l_.hw + 0.012f);
        for (const Span& s : spans)
            Slab(b, Vec3(std::min(x0, x1), y0, s.z0), Vec3(std::max(x0, x1), y1, s.z1));
    }

    void LowerSide(eng::MeshBuilder& b, float side) {
        // Cut the side into runs of full panel, arch and door.
        std::vector<std::pair<Span, int>> cuts;  // 1 arch, 2 door
        for (const Span& a : l_.arches) cuts.push_back({a, 1});
        for (const Span& d : Gaps(side, true)) cuts.push_back({d, 2});
        std::sort(cuts.begin(), cuts.end(),
                  [](auto& a, auto& c) { return a.first.z0 < c.first.z0; });
        // Walks from the tail to the nose, collecting the stretches between cuts as full-height
        // panel. In the example the right side leaves -6 to -4.96, -2.34 to -2.04, -0.74 to 2.64,
        // 3.96 to 4.08 and 5.78 to 6. Arches are kept apart for a shorter panel, and doorways get
        // none.
        std::vector<Span> full, overArch;
        float at = l_.back;
        for (auto& [span, kind] : cuts) {
            if (span.z0 > at) full.push_back({at, span.z0});
            if (kind == 1) overArch.push_back(span);
            at = std::max(at, span.z1);
        }
        if (l_.front > at) full.push_back({at, l_.front});
        for (const Span& s : full) Band(b, side, l_.skirt, l_.beltY, s.z0, s.z1, paint_);
        for (const Span& s : overArch) {
            // Only the strip between the arch top and the belt line is filled, 1.12 to 1.22 on an
            // ordinary bus, which leaves the wheel opening free.
            Band(b, side, l_.archTop, l_.beltY, s.z0, s.z1, paint_);
            WheelWell(b, side, s);
        }
        // The stripe runs under the windows, a dark skirt along the bottom.
        std::vector<Span> striped = full;
        striped.insert(striped.end(), overArch.begin(), overArch.end());
        // The stripe ends 0.05 below the belt line and follows panels and arches but not doorways.
        // It spans 1.03 to 1.17 on an ordinary bus and 1.10 to 1.40 on a coach.
        const float stripeTop = l_.beltY - 0.05f;
        Stripe(b, side, stripeTop - (l_.coach ? 0.3f : 0.14f), stripeTop, striped);
        b.SetColor(kTrim);
        const float x0 = side * (l_.hw - 0.01f), x1 = side * (l_.hw + 0.015f);
        // The skirt follows full panels only; over the arches it would cross the wheel openings.
        for (const Span& s : full)
            Slab(b, Vec3(std::min(x0, x1), l_.skirt, s.z0),
                 Vec3(std::max(x0, x1), l_.skirt + 0.13f, s.z1));
        if (l_.coach) {
            // Luggage hatches under the floor line: bright seams between the wheels.
            b.SetColor(Vec3(0.62f, 0.64f, 0.66f));
            for (const Span& s : full) {
                if (s.length() < 2.2f) continue;
                Slab(b, Vec3(std::min(x0, x1), l_.beltY - 0.43f, s.z0 + 0.1f),
                     Vec3(std::max(x0, x1), l_.beltY - 0.4f, s.z1 - 0.1f));
                // Uprights are drawn between hatches, not at the ends. A run 5 long gives 3
                // hatches and two uprights, at one and two thirds of it; a run from 2.2 to just
                // under 3.2 gives 1 and keeps only its long horizontal seam.
                const int hatches = static_cast<int>(s.length() / 1.6f);
                for (int i = 1; i < hatches; ++i) {
                    const float z =
                        s.z0 + s.length() * static_cast<float>(i) / static_cast<float>(hatches);
                    Slab(b, Vec3(std::min(x0, x1), l_.skirt + 0.13f, z - 0.02f),
                         Vec3(std::max(x0, x1), l_.beltY - 0.4f, z + 0.02f));
                }
            }
        }
        // Door posts frame each doorway.
        b.SetColor(kTrim);
        for (const Span& d : Gaps(side, true))
            for (float z : {d.z0, d.z1})
                Slab(b, Vec3(std::min(x0, x1), l_.skirt, z - 0.04f),
                     Vec3(std::max(x0, x1), l_.winTop, z + 0.04f));
    }

    /// The dark inner wall and ceiling of a wheel arch, so the arch does not look into the bus.
    void WheelWell(eng::MeshBuilder& b, float side, const Span& s) {
        b.SetColor(Vec3(0.06f));
        // The inner wall stands 0.58 in from the skin, the same figure at which Interior ends its
        // middle floor strip. Change both together, or a gap or an overlap appears beside the
        // wheels.
        const float inner = side * (l_.hw - 0.58f), outer = side * (l_.hw - 0.04f);
        Slab(b, Vec3(std::min(inner, inner + side * 0.04f), 0.2f, s.z0),
             Vec3(std::max(inner, inner + side * 0.04f), l_.archTop, s.z1));
        Slab(b, Vec3(std::min(inner, outer), l_.archTop - 0.04f, s.z0),
             Vec3(std::max(inner, outer), l_.archTop, s.z1));
        b.SetColor(kTrim);
        // A trim lip over the arch stands 0.02 proud of the skin and runs 0.05 past both ends,
        // covering the edge of the panel above.
        const float x0 = side * (l_.hw - 0.02f), x1 = side * (l_.hw + 0.02f);
        Slab(b, Vec3(std::min(x0, x1), l_.archTop - 0.03f, s.z0 - 0.05f),
             Vec3(std::max(x0, x1), l_.archTop + 0.05f, s.z1 + 0.05f));
    }

    // Fills one side's window band between `y0` and `y1`: it finds the glass runs, paints what
    // lies between them, then divides each run into panes. Both decks use it, the upper one with
    // no gaps.
    void WindowBand(eng::MeshBuilder& b, eng::MeshBuilder& g, float side, float y0, float y1,
                    std::vector<Span> gaps) {
        const float from = l_.back + 0.32f;
        // The driver's side window reaches the front corner; the door side stops at the door.
        const float to = l_.front - 0.14f;
        const std::vector<Span> runs = GlassRuns(from, to, gaps);
        float total = 0;
        for (const Span& r : runs) total += r.length();
        // The glass sits 0.004 outside the skin and the pillars 0.008, so the frame stands
        // slightly in front of the panes.
        const float pillar = 0.09f, xg = side * (l_.hw + 0.004f);
        const float xo = side * (l_.hw + 0.008f), xi = side * (l_.hw - 0.05f);
        // Frame the band: sills above and below, pillars between panes, paint where no glass is.
        std::vector<Span> painted;
        // Collects what the glass left over. On the example's right side that is -6 to -5.68,
        // -2.16 to -0.62 and 3.96 to 6, and the last two hold the doors.
        float at = l_.back;
        for (const Span& r : runs) {
            if (r.z0 > at) painted.push_back({at, r.z0});
            at = r.z1;
        }
        if (l_.front > at) painted.push_back({at, l_.front});
        for (const Span& p : painted) {
            bool door = false;
            for (const Span& gp : gaps)
                door = door || (gp.z0 >= p.z0 - 0.2f && gp.z1 <= p.z1 + 0.2f && gp.length() > 0.5f);
            if (!door) {
                Band(b, side, y0, y1, p.z0, p.z1, paint_);
            } else {
                // Paint only the bits beside the doorway.
                for (const Span& gp : gaps) {
                    if (!(gp.z0 >= p.z0 - 0.2f && gp.z1 <= p.z1 + 0.2f)) continue;
                    // For the front door, stretch 3.96 to 6 and gap 4.08 to 5.78 leave paint at
                    // 3.96 to 4.08 and 5.78 to 6.
                    if (gp.z0 > p.z0) Band(b, side, y0, y1, p.z0, gp.z0, paint_);
                    if (p.z1 > gp.z1) Band(b, side, y0, y1, gp.z1, p.z1, paint_);
                }
            }
        }
        for (const Span& r : runs) {
            // Shares the record's window count among the runs by length, with at least one pane
            // each. With 7 windows, runs of 3.52 and 4.58 get 3.04 and 3.96, rounded to 3 and 4.
            // Each run is rounded by itself, so the sum can differ from the record's number.
            // `total` is above zero here, because a run exists whenever this loop runs.
            const int panes =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(l_.d.windows) *
                                                         r.length() / total)));
            const float step = r.length() / static_cast<float>(panes);
            b.SetColor(kTrim);
            // There is one pillar more than there are panes, each centred on a pane boundary, so
            // the end pillars reach half their width past the run.
            for (int i = 0; i <= panes; ++i) {
                const float z = r.z0 + step * static_cast<float>(i);
                Slab(b, Vec3(std::min(xo, xi), y0, z - pillar * 0.5f),
                     Vec3(std::max(xo, xi), y1, z + pillar * 0.5f));
            }
            Slab(b, Vec3(std::min(xo, xi), y0, r.z0), Vec3(std::max(xo, xi), y0 + 0.05f, r.z1));
            Slab(b, Vec3(std::min(xo, xi), y1 - 0.05f, r.z0), Vec3(std::max(xo, xi), y1, r.z1));
            for (int i = 0; i < panes; ++i) {
                // The pane starts half a pillar after the boundary and is one pillar narrower than
                // the step: a run of 3.52 with 3 panes has steps of 1.17 and glass about 1.08
                // wide.
                const float z0 = r.z0 + step * static_cast<float>(i) + pillar * 0.5f;
                SidePane(g, xg, side, z0, z0 + step - pillar, y0 + 0.05f, y1 - 0.05f);
            }
        }
    }

    void Front(eng::MeshBuilder& b, eng::MeshBuilder& g) {
        const float z = l_.front, hw = l_.hw, wb = l_.windscreenBottom();
        // On a single deck the windscreen rises 0.12 above the side windows. On a double decker it
        // stops at the lower window top, because the space above carries the destination sign.
        const float screenTop = l_.dd ? l_.winTop : l_.winTop + 0.12f;
        b.SetColor(paint_);
        Slab(b, Vec3(-hw, l_.skirt, z - 0.06f), Vec3(hw, wb, z));
        Slab(b, Vec3(-hw, screenTop, z - 0.06f), Vec3(hw, l_.H - 0.06f, z));
        // Corner pillars and the windscreen between them.
        b.SetColor(kTrim);
        for (float s : {-1.0f, 1.0f})
            Slab(b, Vec3(std::min(s * hw, s * (hw - 0.1f)), wb, z - 0.07f),
                 Vec3(std::max(s * hw, s * (hw - 0.1f)), screenTop, z + 0.01f));
        Slab(b, Vec3(-hw, wb - 0.04f, z - 0.07f), Vec3(hw, wb + 0.02f, z + 0.01f));
        EndPane(g, z + 0.005f, -hw + 0.1f, hw - 0.1f, wb + 0.02f, screenTop - 0.02f);
        if (l_.dd) {
            b.SetColor(kTrim);
            Slab(b, Vec3(-hw + 0.1f, l_.upperBelt - 0.03f, z - 0.07f),
                 Vec3(hw - 0.1f, l_.H - 0.32f, z + 0.005f));
            // The upper front window is laid over the solid panel already drawn across this
            // height, so it is a surface on the nose and not an opening.
            EndPane(g, z + 0.01f, -hw + 0.16f, hw - 0.16f, l_.upperBelt, l_.H - 0.36f);
        }
        // Bumper, grille, plate, head-lamp lenses and the wipers.
        b.SetColor(kTrim);
        Slab(b, Vec3(-hw + 0.02f, 0.26f, z), Vec3(hw - 0.02f, 0.56f, z + 0.1f));
        Slab(b, Vec3(-0.55f, 0.62f, z), Vec3(0.55f, 0.9f, z + 0.015f));
        b.SetColor(Vec3(0.95f, 0.95f, 0.92f));
        Slab(b, Vec3(-0.26f, 0.36f, z + 0.1f), Vec3(0.26f, 0.48f, z + 0.115f));
        b.SetColor(kLens);
        for (float s : {-1.0f, 1.0f})
            Slab(b, Vec3(s * (hw - 0.35f) - 0.2f, 0.7f, z),
                 Vec3(s * (hw - 0.35f) + 0.2f, 0.9f, z + 0.02f));
        b.SetColor(Vec3(0.05f));
        for (float s : {-1.0f, 1.0f}) {
            // Moves the blade's foot to the base of the screen and leans it toward the middle. The
            // 0.75 blade tilted by 0.45 radians shifts its tip about 0.33 sideways, so from x 0.35
            // the two tips nearly meet at the centre.
            b.SetTransform(
                glm::rotate(glm::translate(eng::Mat4(1), Vec3(s * 0.35f, wb + 0.12f, z + 0.02f)),
                            s * 0.45f, Vec3(0, 0, 1)));
            Slab(b, Vec3(-0.015f, 0, 0), Vec3(0.015f, 0.75f, 0.02f));
        }
        // Without this reset the mirrors, and then the rear and roof, which use the same builder,
        // would be drawn tilted with the last wiper.
        b.SetTransform(eng::Mat4(1));
        // Mirrors on arms, reaching forward from the top corners.
        b.SetColor(kTrim);
        for (float s : {-1.0f, 1.0f}) {
            // Mirrors hang 0.5 below the roof but no higher than 2.7: 2.5 on a bus 3.0 high, and
            // 2.7 on one 4.2 high, where they stay level with the lower deck.
            const float top = std::min(l_.H - 0.5f, 2.7f);
            Slab(b, Vec3(std::min(s * hw, s * (hw + 0.28f)), top, z - 0.15f),
                 Vec3(std::max(s * hw, s * (hw + 0.28f)), top + 0.05f, z - 0.1f));
            Slab(b, Vec3(std::min(s * (hw + 0.24f), s * (hw + 0.3f)), top - 0.05f, z - 0.13f),
                 Vec3(std::max(s * (hw + 0.24f), s * (hw + 0.3f)), top + 0.05f, z + 0.28f));
            Slab(b, Vec3(std::min(s * (hw + 0.2f), s * (hw + 0.32f)), top - 0.52f, z + 0.22f),
                 Vec3(std::max(s * (hw + 0.2f), s * (hw + 0.32f)), top - 0.05f, z + 0.34f));
        }
    }

    void Rear(eng::MeshBuilder& b, eng::MeshBuilder& g) {
        // The back face is at negative z, so details that stand out from it use smaller values,
        // such as `z - 0.02f`.
        const float z = l_.back, hw = l_.hw;
        b.SetColor(paint_);
        Slab(b, Vec3(-hw, l_.skirt, z), Vec3(hw, l_.H - 0.06f, z + 0.06f));
        b.SetColor(stripe_);
        Slab(b, Vec3(-hw, l_.beltY - 0.2f, z - 0.012f), Vec3(hw, l_.beltY - 0.05f, z));
        const float top = l_.dd ? l_.H - 0.4f : l_.winTop;
        // The single-deck window is 0.8 tall unless that brings it closer than 0.5 to the belt
        // line. At height 3.0 it starts at 1.78; at height 2.8 the top is 2.38 and the limit of
        // 1.72 wins, leaving 0.66.
        const float bottom = l_.dd ? l_.upperBelt + 0.05f : std::max(l_.beltY + 0.5f, top - 0.8f);
        b.SetColor(kTrim);
        Slab(b, Vec3(-hw + 0.15f, bottom - 0.05f, z - 0.01f), Vec3(hw - 0.15f, top + 0.05f, z));
        // One-sided, since the solid rear panel behind it hides the pane from inside. It lies
        // 0.005 outside its dark frame so the two do not share a plane.
        EndPane(g, z - 0.015f, -hw + 0.2f, hw - 0.2f, bottom, top, false);
        // Engine grille with louvres, bumper, plate and the tail-lamp lenses.
        b.SetColor(kTrim);
        Slab(b, Vec3(-hw + 0.02f, 0.26f, z - 0.1f), Vec3(hw - 0.02f, 0.52f, z));
        for (int i = 0; i < 5; ++i) {
            const float y = 0.6f + 0.09f * static_cast<float>(i);
            Slab(b, Vec3(-0.7f, y, z - 0.02f), Vec3(0.7f, y + 0.045f, z));
        }
        b.SetColor(Vec3(0.95f, 0.95f, 0.92f));
        Slab(b, Vec3(-0.26f, 0.32f, z - 0.115f), Vec3(0.26f, 0.44f, z - 0.1f));
        b.SetColor(kTailLens);
        for (float s : {-1.0f, 1.0f})
            Slab(b, Vec3(s * (hw - 0.3f) - 0.12f, 0.78f, z - 0.02f),
                 Vec3(s * (hw - 0.3f) + 0.12f, 1.22f, z));
    }

    void Roof(eng::MeshBuilder& b) {
        const float hw = l_.hw, H = l_.H;
        b.SetColor(roof_);
        Slab(b, Vec3(-hw + 0.03f, H - 0.1f, l_.back + 0.02f),
             Vec3(hw - 0.03f, H, l_.front - 0.02f));
        // A rounded-looking edge: a slightly narrower top layer.
        Slab(b, Vec3(-hw + 0.16f, H, l_.back + 0.15f),
             Vec3(hw - 0.16f, H + 0.05f, l_.front - 0.15f));
        if (l_.coach) {
            // A low fairing over the coach's windscreen.
            b.SetColor(paint_);
            Slab(b, Vec3(-hw + 0.1f, H + 0.05f, l_.front - 1.6f),
                 Vec3(hw - 0.1f, H + 0.14f, l_.front - 0.2f));
            // The coach leaves here, so the pod, its vents and the rear housing below are for
            // other buses only.
            return;
        }
        // Air conditioning pod, and on longer buses a battery or equipment housing behind it.
        b.SetColor(Mix(roof_, Vec3(0.6f), 0.35f));
        // The pod reaches 1.1 either way from `podZ`, so on a single deck it covers -0.5 to 1.7,
        // and on a double decker it moves to the tail.
        const float podZ = l_.dd ? l_.back + 2.0f : 0.6f;
        Slab(b, Vec3(-hw * 0.6f, H + 0.05f, podZ - 1.1f), Vec3(hw * 0.6f, H + 0.32f, podZ + 1.1f));
        b.SetColor(Vec3(0.2f));
        for (int i = 0; i < 3; ++i) {
            const float z = podZ - 0.7f + 0.7f * static_cast<float>(i);
            Slab(b, Vec3(-hw * 0.45f, H + 0.32f, z - 0.22f),
                 Vec3(hw * 0.45f, H + 0.335f, z + 0.22f));
        }
        // A 12 long bus gets the housing from -5.4 to -3.0, clear of the pod. The length limit
        // keeps the two from running into each other on short bodies.
        if (l_.d.length >= 11.8f && !l_.dd) {
            b.SetColor(stripe_);
            Slab(b, Vec3(-hw * 0.7f, H + 0.05f, l_.back + 0.6f),
                 Vec3(hw * 0.7f, H + 0.26f, l_.back + 3.0f));
        }
    }

    /// Destination signs glow over the windscreen and beside the front door.
    void Signs(eng::Scene& s, Tr* t) {
        eng::MeshBuilder b;
        const float z = l_.front + 0.012f;
        // The front sign fits the painted strip above the windscreen: 2.75 to 2.86 on the example,
        // whose screen ends at 2.70. On a double decker it lies between the decks.
        const float y0 = l_.dd ? l_.winTop + 0.08f : l_.winTop + 0.17f;
        const float y1 = l_.dd ? l_.upperBelt - 0.1f : l_.H - 0.14f;
        b.Quad(Vec3(-l_.hw + 0.3f, y0, z), Vec3(l_.hw - 0.3f, y0, z), Vec3(l_.hw - 0.3f, y1, z),
               Vec3(-l_.hw + 0.3f, y1, z), Vec3(0, 0, 1));
        const float x = l_.hw + 0.012f;
        // The side sign is 0.9 long and ends 0.15 behind the front door, so it moves with the
        // door. It is on the right side only.
        const float zs = l_.frontDoor.z0 - 0.15f;
        b.Quad(Vec3(x, l_.winTop - 0.35f, zs - 0.9f), Vec3(x, l_.winTop - 0.35f, zs),
               Vec3(x, l_.winTop - 0.12f, zs), Vec3(x, l_.winTop - 0.12f, zs - 0.9f),
               Vec3(1, 0, 0));
        Part(s, "Destination Sign", t, b.Build(), buslamps::Amber());
    }

    void Lamps(eng::Scene& s, Tr* t, BusSpecificStuff* stuff) {
        // Side marker lamps along the skirt; the lit head and tail lamps live on the bus root.
        eng::MeshBuilder b;
        b.SetColor(Vec3(1.0f, 0.6f, 0.1f));
        for (float side : {-1.0f, 1.0f})
            for (float z : {l_.front - 0.5f, 0.0f, l_.back + 0.5f})
                Slab(b, Vec3(side * (l_.hw + 0.012f) - 0.01f, l_.skirt + 0.16f, z - 0.07f),
                     Vec3(side * (l_.hw + 0.012f) + 0.01f, l_.skirt + 0.22f, z + 0.07f));
        // All the marker lamps are one mesh on one object, so whatever is done to `FlareParent`
        // applies to them together.
        stuff->FlareParent = Part(s, "FlareParent", t, b.Build(), buslamps::Amber());
    }

    // --- doors -----------------------------------------------------------------------------

    /// A door of two leaves hinged at its posts; each leaf swings out about its hinge.
    void Door(eng::Scene& s, Tr* t, const char* name, const Span& span) {
        eng::GameObject* door = s.CreateObject(name, t);
        // Each leaf covers half the doorway, and `x` sets it slightly inside the skin. For the
        // doorway 4.08 to 5.78 that is 0.85 each, meeting at 4.93.
        const float w = span.length() * 0.5f, x = l_.hw - 0.03f;
        for (int leaf = 0; leaf < 2; ++leaf) {
            const float dir = leaf == 0 ? 1.0f : -1.0f;  // which way from the hinge the leaf runs
            eng::GameObject* go =
                s.CreateObject(leaf == 0 ? "Leaf_A" : "Leaf_B", door->transform());
            // The leaf's origin is put at its hinge post, so a plain rotation about the local Y
            // axis swings it. Leaf_A runs forward from the rear post and Leaf_B backward from the
            // front post.
            go->transform()->SetLocalPosition(Vec3(x, 0, leaf == 0 ? span.z0 : span.z1));
            eng::MeshBuilder b, g;
            auto z = [&](float a) { return dir * a; };
            // Takes distances measured from the hinge. For Leaf_B they become negative z, which
            // reverses their order, hence the min and max.
            auto slab = [&](float y0, float y1, float a0, float a1) {
                Slab(b, Vec3(-0.025f, y0, std::min(z(a0), z(a1))),
                     Vec3(0.025f, y1, std::max(z(a0), z(a1))));
            };
            b.SetColor(paint_);
            slab(l_.skirt + 0.02f, 0.72f, 0.02f, w - 0.01f);
            b.SetColor(kTrim);
            slab(l_.skirt + 0.02f, l_.winTop - 0.02f, 0.02f, 0.09f);
            slab(l_.skirt + 0.02f, l_.winTop - 0.02f, w - 0.07f, w - 0.005f);
            slab(0.72f, 0.8f, 0.02f, w);
            slab(l_.winTop - 0.1f, l_.winTop - 0.02f, 0.02f, w);
            b.SetColor(Vec3(0.8f));
            slab(1.0f, 1.04f, 0.12f, w - 0.12f);  // grab bar across the glass
            for (float n : {1.0f, -1.0f}) {
                const float a0 = std::min(z(0.09f), z(w - 0.07f)),
                            a1 = std::max(z(0.09f), z(w - 0.07f));
                g.Quad(Vec3(n * 0.02f, 0.8f, a0), Vec3(n * 0.02f, 0.8f, a1),
                       Vec3(n * 0.02f, l_.winTop - 0.1f, a1), Vec3(n * 0.02f, l_.winTop - 0.1f, a0),
                       Vec3(n, 0, 0));
            }
            go->AddComponent<eng::MeshRenderer>(b.Build(), eng::models::Painted());
            // The pane is a child of the leaf, so it swings with the door, and it uses the same
            // material as the other windows.
            Part(s, "Glass", go->transform(), g.Build(), glass_);
        }
    }

    /// Keys one door's leaves from `from` to `to` (0 closed, 1 open).
    void KeyDoor(eng::AnimationClip& clip, const char* name, float from, float to) {
        for (int leaf = 0; leaf < 2; ++leaf) {
            // The leaves run opposite ways from their hinges, so they need opposite angles for
            // both free edges to swing out to the right.
            const float swing = (leaf == 0 ? 1.0f : -1.0f) * kDoorSwing;
            // The path must match the object names made in Door; if one is renamed, the clip no
            // longer finds its leaf.
            const std::string path = std::string(name) + (leaf == 0 ? "/Leaf_A" : "/Leaf_B");
            clip.SetRotationKeys(
                path, {{0.0f, Vec3(0, swing * from, 0)}, {kDoorTime, Vec3(0, swing * to, 0)}},
                true);
        }
    }

    void Doors(eng::Scene& s, Tr* t, eng::Animator* animator) {
        Door(s, t, "Front_Door", l_.frontDoor);
        if (l_.hasRearDoor) Door(s, t, "Rear_Door", l_.rearDoor);
        // The body starts with its doors shut; each state keys only the leaves it moves.
        animator->AddState("Closed");
        struct StateKeys {
            const char* state;
            bool front, rear;
            float from, to;
        };
        const StateKeys states[] = {
            {"Open_Both_Door", true, true, 0, 1},   {"Close_Both_Door", true, true, 1, 0},
            {"Open_Front_Door", true, false, 0, 1}, {"Close_Front_Door", true, false, 1, 0},
            {"Open_Rear_Door", false, true, 0, 1},  {"Close_Rear_Door", false, true, 1, 0},
        };
        for (const StateKeys& k : states) {
            auto clip = std::make_shared<eng::AnimationClip>();
            clip->name = k.state;
            if (k.front) KeyDoor(*clip, "Front_Door", k.from, k.to);
            // A bus without a rear door still gets the rear states, so a caller can play any of
            // them by name; those clips just have no rear keys.
            if (k.rear && l_.hasRearDoor) KeyDoor(*clip, "Rear_Door", k.from, k.to);
            // Set explicitly, because a clip for a missing rear door has no keys to take a length
            // from and should still last as long as a real door.
            clip->SetLength(kDoorTime);
            animator->AddState(k.state, clip);
        }
    }

    // --- wheels ----------------------------------------------------------------------------

    std::shared_ptr<eng::Mesh> WheelMesh(float width) const {
        eng::MeshBuilder b;
        const float r = l_.axles.wheelRadius;
        // Upright prisms laid on their side: the axle runs along X.
        b.SetTransform(glm::rotate(eng::Mat4(1), eng::math::kPi * 0.5f, Vec3(0, 0, 1)));
        b.SetColor(kTyre);
        b.Cylinder(Vec3(0, -width * 0.5f, 0), r, width, 14);
        b.SetColor(kRim);
        // The rim and hub are slightly longer than the tyre, by 0.01 and 0.03 on each face, so
        // they show on both sides and one mesh serves left and right wheels.
        b.Cylinder(Vec3(0, -width * 0.5f - 0.01f, 0), r * 0.62f, width + 0.02f, 10);
        b.SetColor(Vec3(0.3f));
        b.Cylinder(Vec3(0, -width * 0.5f - 0.03f, 0), r * 0.2f, width + 0.06f, 8);
        // Wheel nuts on both faces show the wheel turning.
        b.SetColor(Vec3(0.2f));
        for (int i = 0; i < 6; ++i) {
            const float a = eng::math::kPi * 2 * static_cast<float>(i) / 6.0f;
            // The nuts sit every 60 degrees at 0.38 of the radius, between the hub's edge at 0.2
            // and the rim's at 0.62.
            const Vec3 at(std::cos(a) * r * 0.38f, 0, std::sin(a) * r * 0.38f);
            b.Box(at, Vec3(0.06f, width + 0.05f, 0.06f));
        }
        return b.Build();
    }

    void Wheels(eng::Scene& s, Tr* t, BusSpecificStuff* stuff) {
        const auto front = WheelMesh(0.3f), rear = WheelMesh(0.42f);
        // The axle is one wheel radius above the ground, so the tyres touch y 0 exactly.
        const float y = l_.axles.wheelRadius, x = l_.axles.halfTrack;
        auto wheel = [&](const char* name, float side, float z,
                         const std::shared_ptr<eng::Mesh>& mesh) {
            // The list is filled in a fixed order: front left, front right, rear left, rear right,
            // then the second rear pair if there is one. Code that picks wheels by index depends
            // on it.
            stuff->wheels.push_back(
                Part(s, name, t, mesh, eng::models::Painted(), Vec3(side * x, y, z))->transform());
        };
        wheel("Wheel FL", -1, l_.axles.front, front);
        wheel("Wheel FR", 1, l_.axles.front, front);
        wheel("Wheel RL", -1, l_.axles.rear[0], rear);
        wheel("Wheel RR", 1, l_.axles.rear[0], rear);
        if (l_.axles.rear.size() > 1) {
            wheel("Wheel RL2", -1, l_.axles.rear[1], rear);
            wheel("Wheel RR2", 1, l_.axles.rear[1], rear);
        }
    }

    // --- inside ----------------------------------------------------------------------------

    bool OverArch(float z) const {
        // The 0.3 margin makes a seat beside an arch count as over it, as its cushion and back
        // would otherwise cut into the arch.
        for (const Span& a : l_.arches)
            if (a.Contains(z, 0.3f)) return true;
        return false;
    }

    void Interior(eng::MeshBuilder& b) {
        const float hw = l_.hw;
        b.SetColor(kFloor);
        Slab(b, Vec3(-hw + 0.58f, l_.skirt, l_.back + 0.06f),
             Vec3(hw - 0.58f, l_.floorY, l_.front - 0.06f));
        for (float side : {-1.0f, 1.0f}) {
            float at = l_.back + 0.06f;
            const float x0 = side * (hw - 0.58f), x1 = side * (hw - 0.05f);
            for (const Span& a : l_.arches) {
                Slab(b, Vec3(std::min(x0, x1), l_.skirt, at),
                     Vec3(std::max(x0, x1), l_.floorY, a.z0));
                at = a.z1;
            }
            Slab(b, Vec3(std::min(x0, x1), l_.skirt, at),
                 Vec3(std::max(x0, x1), l_.floorY, l_.front - 0.06f));
        }
        // The lower ceiling of a double decker is at 2.22, just beneath the upper floor slab,
        // whose underside is at 2.28. On a single deck it lies just under the roof.
        const float ceiling = l_.dd ? l_.winTop + 0.02f : l_.H - 0.12f;
        b.SetColor(kCeiling);
        Slab(b, Vec3(-hw + 0.05f, ceiling - 0.03f, l_.back + 0.06f),
             Vec3(hw - 0.05f, ceiling, l_.front - 0.06f));
        // Yellow grab rails under the ceiling and poles along the aisle.
        b.SetColor(kRail);
        for (float side : {-1.0f, 1.0f})
            Slab(b, Vec3(side * 0.32f - 0.02f, ceiling - 0.3f, l_.back + 0.5f),
                 Vec3(side * 0.32f + 0.02f, ceiling - 0.26f, l_.seat.z - 0.6f));
        // Poles stand in pairs 2.4 apart and stop 1.0 short of the driver. With the back at -6 and
        // the seat at z 4.6 they come at -4.8, -2.4, 0 and 2.4.
        for (float z = l_.back + 1.2f; z < l_.seat.z - 1.0f; z += 2.4f)
            for (float side : {-1.0f, 1.0f})
                Slab(b, Vec3(side * 0.3f - 0.02f, l_.floorY, z - 0.02f),
                     Vec3(side * 0.3f + 0.02f, ceiling - 0.26f, z + 0.02f));
        if (l_.dd) {
            b.SetColor(kFloor);
            Slab(b, Vec3(-hw + 0.05f, l_.upperFloor - 0.12f, l_.back + 0.06f),
                 Vec3(hw - 0.05f, l_.upperFloor, l_.front - 0.06f));
            b.SetColor(kCeiling);
            Slab(b, Vec3(-hw + 0.05f, l_.H - 0.12f, l_.back + 0.06f),
                 Vec3(hw - 0.05f, l_.H - 0.09f, l_.front - 0.06f));
        }
        // The driver's cab: dashboard with its instrument hood, a partition behind the seat and
        // the ticket machine beside it.
        const Vec3 seat = l_.seat;
        b.SetColor(Vec3(0.2f, 0.21f, 0.23f));
        Slab(b, Vec3(-hw + 0.06f, l_.floorY, l_.front - 0.72f),
             Vec3(0.45f, l_.windscreenBottom() + 0.08f, l_.front - 0.06f));
        b.SetColor(Vec3(0.12f));
        Slab(b, Vec3(seat.x - 0.3f, l_.windscreenBottom() + 0.08f, l_.front - 0.75f),
             Vec3(seat.x + 0.3f, l_.windscreenBottom() + 0.22f, l_.front - 0.5f));
        Slab(b, Vec3(seat.x - 0.04f, seat.y + 0.35f, seat.z + 0.55f),
             Vec3(seat.x + 0.04f, seat.y + 0.45f, l_.front - 0.7f));
        b.SetColor(Mix(paint_, Vec3(0.7f), 0.6f));
        // The partition runs from the left wall to x -0.28 only, which keeps the aisle open.
        Slab(b, Vec3(-hw + 0.06f, l_.floorY, seat.z - 0.55f),
             Vec3(-0.28f, seat.y + 0.6f, seat.z - 0.5f));
        b.SetColor(Vec3(0.4f, 0.42f, 0.45f));
        Slab(b, Vec3(seat.x + 0.5f, l_.floorY, seat.z + 0.2f),
             Vec3(seat.x + 0.72f, seat.y + 0.4f, seat.z + 0.42f));
        b.SetColor(Vec3(0.1f, 0.5f, 0.3f));
        Slab(b, Vec3(seat.x + 0.53f, seat.y + 0.25f, seat.z + 0.42f),
             Vec3(seat.x + 0.69f, seat.y + 0.37f, seat.z + 0.43f));
        // The driver's seat.
        b.SetColor(Vec3(0.1f, 0.1f, 0.12f));
        Slab(b, Vec3(seat.x - 0.08f, l_.floorY, seat.z - 0.08f),
             Vec3(seat.x + 0.08f, seat.y - 0.12f, seat.z + 0.08f));
        Slab(b, Vec3(seat.x - 0.26f, seat.y - 0.12f, seat.z - 0.26f),
             Vec3(seat.x + 0.26f, seat.y, seat.z + 0.24f));
        Slab(b, Vec3(seat.x - 0.25f, seat.y, seat.z - 0.34f),
             Vec3(seat.x + 0.25f, seat.y + 0.8f, seat.z - 0.24f));
    }

    /// Every place a seat fits, front rows first, then the first `seats` become anchors.
    float SeatPitch() const { return l_.coach ? 0.85f : 0.8f; }

    /// The lower deck's seats, front first.
    std::vector<Vec3> SeatPlaces() const {
        std::vector<Vec3> places;
        for (float side : {-1.0f, 1.0f}) {
            // The left rows begin 0.95 behind the driver's seat and the right rows 0.45 behind the
            // front door. Both go back one pitch at a time until 0.55 from the tail.
            float last = side < 0 ? l_.seat.z - 0.95f : l_.frontDoor.z0 - 0.45f;
            for (float z = last; z > l_.back + 0.55f; z -= SeatPitch()) {
                // Leaves out rows in the rear doorway or within 0.35 of it, so that passengers can
                // get in.
                if (side > 0 && l_.hasRearDoor && l_.rearDoor.Contains(z, 0.35f)) continue;
                // `y` is the top of the cushion: 0.87 on the normal floor and 1.42 over an arch,
                // with 0.1 more in a coach.
                const float y = (OverArch(z) ? l_.archTop + 0.3f : l_.floorY + 0.42f) +
                                (l_.coach ? 0.1f : 0.0f);
                // Two seats per row on each side, the window seat first: x 0.91 and 0.45 when the
                // half width is 1.25.
                for (float x : {l_.hw - 0.34f, l_.hw - 0.8f})
                    places.push_back(Vec3(side * x, y, z));
            }
        }
        // Puts the front rows first, whichever side they are on. The stable sort keeps rows at
        // equal z in the order they were added, left before right and window before aisle, so seat
        // numbers stay the same from spawn to spawn.
        std::stable_sort(places.begin(), places.end(),
                         [](const Vec3& a, const Vec3& b) { return a.z > b.z; });
        return places;
    }

    std::shared_ptr<eng::Mesh> SeatRowsMesh() const {
        eng::MeshBuilder b;
        // Draws a seat at every place, even when the record asks for fewer; the record's count
        // limits only the anchors made in Seats.
        for (const Vec3& p : SeatPlaces()) SeatMesh(b, p, l_.floorY);
        if (l_.dd) {
            // The upper deck is full of seats too (nobody walks up there in a cut-scene).
            for (float z = l_.front - 0.8f; z > l_.back + 0.55f; z -= SeatPitch())
                for (float side : {-1.0f, 1.0f})
                    for (float x : {l_.hw - 0.34f, l_.hw - 0.8f})
                        SeatMesh(b, Vec3(side * x, l_.upperFloor + 0.42f, z), l_.upperFloor);
        }
        return b.Build();
    }

    void Seats(eng::Scene& s, Tr* t, BusSpecificStuff* stuff, const ShellMeshes& shell) {
        Part(s, "Seat Rows", t, shell.seats, eng::models::Painted());
        eng::GameObject* parent = s.CreateObject("SeatingPositions", t);
        const std::vector<Vec3> places = SeatPlaces();
        // Never more anchors than places, and a negative count becomes zero before the cast, which
        // would otherwise turn it into a huge number. With 44 places, 38 seats give Seat_0 to
        // Seat_37 and 60 seats give 44. As the places run front to back, any left without an
        // anchor are the rearmost.
        const size_t count = std::min(places.size(), static_cast<size_t>(std::max(0, l_.d.seats)));
        for (size_t i = 0; i < count; ++i)
            stuff->seats.push_back(
                Anchor(s, "Seat_" + std::to_string(i), parent->transform(), places[i]));
    }

    void SeatMesh(eng::MeshBuilder& b, Vec3 p, float floor) const {
        const float backH = l_.coach ? 0.8f : 0.58f;
        b.SetColor(kTrim);
        // The leg reaches from `floor` up to the cushion, so a seat raised over an arch gets a
        // longer one. The floor is passed in because each deck has its own.
        Slab(b, Vec3(p.x - 0.03f, floor, p.z - 0.12f), Vec3(p.x + 0.03f, p.y - 0.1f, p.z + 0.12f));
        b.SetColor(fabric_);
        Slab(b, Vec3(p.x - 0.21f, p.y - 0.1f, p.z - 0.22f), Vec3(p.x + 0.21f, p.y, p.z + 0.2f));
        Slab(b, Vec3(p.x - 0.21f, p.y, p.z - 0.3f), Vec3(p.x + 0.21f, p.y + backH, p.z - 0.22f));
        b.SetColor(kRail);
        Slab(b, Vec3(p.x - 0.15f, p.y + backH, p.z - 0.28f),
             Vec3(p.x + 0.15f, p.y + backH + 0.05f, p.z - 0.24f));
    }

    /// The steering wheel, tilted toward the driver, with the first-person hands on its rim.
    void Cab(eng::Scene& s, Tr* t, BusSpecificStuff* stuff) {
        eng::MeshBuilder b;
        const float r = 0.24f;
        b.SetColor(Vec3(0.08f));
        // Sixteen straight pieces form the rim. Each is 0.1 long while a sixteenth of the circle
        // is about 0.094, so neighbours overlap and the ring has no gaps.
        for (int i = 0; i < 16; ++i) {
            const float a = eng::math::kPi * 2 * (static_cast<float>(i) + 0.5f) / 16.0f;
            b.SetTransform(glm::rotate(eng::Mat4(1), a, Vec3(0, 0, 1)));
            Slab(b, Vec3(r - 0.02f, -0.05f, -0.02f), Vec3(r + 0.02f, 0.05f, 0.02f));
        }
        // Ends the rotation of the last rim piece, so the spokes and the centre are drawn
        // straight.
        b.SetTransform(eng::Mat4(1));
        Slab(b, Vec3(-r, -0.02f, -0.015f), Vec3(r, 0.02f, 0.015f));
        Slab(b, Vec3(-0.02f, -r, -0.015f), Vec3(0.02f, 0, 0.015f));
        b.SetColor(Vec3(0.3f));
        Slab(b, Vec3(-0.07f, -0.07f, -0.03f), Vec3(0.07f, 0.07f, 0.03f));
        const Vec3 at = l_.seat + Vec3(0, 0.45f, 0.6f);
        eng::GameObject* wheel =
            Part(s, "Steering_Wheel", t, b.Build(), eng::models::Painted(), at);
        wheel->transform()->SetLocalEulerAngles(Vec3(55, 0, 0));
        eng::MeshBuilder h;
        h.SetColor(kSkin);
        Slab(h, Vec3(-0.045f, -0.06f, -0.05f), Vec3(0.045f, 0.06f, 0.04f));
        h.SetColor(kSleeve);
        Slab(h, Vec3(-0.03f, -0.035f, -0.2f), Vec3(0.03f, 0.025f, -0.05f));
        const auto handMesh = h.Build();
        for (float side : {-1.0f, 1.0f}) {
            eng::GameObject* hand =
                Part(s, side < 0 ? "Hand_L" : "Hand_R", wheel->transform(), handMesh,
                     eng::models::Painted(), Vec3(side * r, 0.03f, 0));
            hand->transform()->SetLocalEulerAngles(Vec3(0, -side * 12.0f, 0));
            // Only the first-person view shows them.
            hand->SetActive(false);
            stuff->hands.push_back(hand);
        }
    }

    /// The walks in through each door, and where a passenger without a seat stands.
    void Paths(eng::Scene& s, Tr* t, BusSpecificStuff* stuff) {
        // Makes one walk as a parent with three points in walking order: on the ground outside, in
        // the doorway at floor height, and in the aisle a little further back. For the example's
        // front door they are (2.25, 0, 4.93), (0.95, 0.45, 4.93) and (0, 0.45, 4.33).
        auto path = [&](const char* name, const Span& door,
                        std::vector<eng::Ref<eng::Transform>>& childs) {
            eng::GameObject* go = Anchor(s, name, t, Vec3(0));
            const float z = (door.z0 + door.z1) * 0.5f;
            const Vec3 points[] = {
                {l_.hw + 1.0f, 0, z}, {l_.hw - 0.3f, l_.floorY, z}, {0, l_.floorY, z - 0.6f}};
            for (int i = 0; i < 3; ++i)
                childs.push_back(Anchor(s, "Point_" + std::to_string(i), go->transform(), points[i])
                                     ->transform());
            return go->transform();
        };
        stuff->FrontWayPoints = path("FrontWayPoints", l_.frontDoor, stuff->FrontWayPointsChilds);
        // A bus without a rear door sends the back walk through the front door, so the list is
        // filled either way.
        stuff->BackWayPoints = path("BackWayPoints", l_.hasRearDoor ? l_.rearDoor : l_.frontDoor,
                                    stuff->BackWayPointsChilds);
        stuff->BusFullBack =
            Anchor(s, "BusFullBack", t, Vec3(0, l_.floorY, l_.back + 0.7f))->transform();
    }

    void Shadow(eng::Scene& s, Tr* t) {
        // Created at the first spawn and then shared by every bus, as nothing in it depends on the
        // body; only the quad's size does.
        static const std::shared_ptr<eng::Material> material = [] {
            auto m = eng::Material::Create(eng::ShaderKind::Unlit);
            m->color = eng::Vec4(0, 0, 0, 0.42f);
            m->mainTexture = eng::textures::SoftRect();
            m->transparent = true;
            return m;
        }();
        eng::MeshBuilder b;
        // The soft-edged quad reaches 0.4 past the sides and 0.5 past the ends, and lies 0.03
        // above ground level so that it does not flicker against a surface there.
        const float hx = l_.hw + 0.4f, hz = l_.front + 0.5f;
        b.Quad(Vec3(-hx, 0.03f, -hz), Vec3(hx, 0.03f, -hz), Vec3(hx, 0.03f, hz),
               Vec3(-hx, 0.03f, hz), Vec3(0, 1, 0), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1));
        Part(s, "Shadow", t, b.Build(), material);
    }

    const Layout& l_;
    Vec3 paint_, stripe_, roof_, fabric_;
    std::shared_ptr<eng::Material> glass_;
};

}  // namespace

// Makes the template for one bus. The shell meshes are built now and kept alive by the spawn
// function, which holds its own copy of the record, so later changes to the catalogue entry do not
// reach a template already made.
eng::Template BuildBusBody(const BusData& bus) {
    BusData record = bus;
    record.busTemplate = {};  // the template keeps the measures, not itself
    const Layout measures(record);
    auto shell = std::make_shared<const ShellMeshes>(BodyBuilder(measures).MakeShell());
    return eng::Template{bus.name, [record, shell](eng::Scene& s) {
                             // Worked out again at each spawn, because the function outlives the
                             // local `measures` and BodyBuilder keeps only a reference to its
                             // Layout.
                             const Layout layout(record);
                             return BodyBuilder(layout).Build(s, *shell);
                         }};
}

void FillBusTemplates(BusSelection& catalogue) {
    // Entries that already have a template are left alone, so a second call does not rebuild
    // meshes or replace a template set elsewhere.
    for (BusData& bus : catalogue.buses)
        if (!bus.busTemplate) bus.busTemplate = BuildBusBody(bus);
}
