// The stop camera's flight at a pick-up stop ends outside the shelter, with a clear view of the
// bus's door: the shelter's glass never fills the frame while the group boards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/autopilot/Autopilot.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/level/BusStops.h"
#include "game/level/LevelsManager.h"
#include "game/level/TicketScreen.h"
#include "tests/game/route/RouteFixture.h"

namespace {

/// Share of the camera's frame that the box's outline covers (its corners' viewport rectangle).
float FrameShare(const eng::Camera& cam, const eng::Bounds& b) {
    // The bounds start inside out, lo at 1 and hi at 0, so the first corner replaces both.
    eng::Vec2 lo(1), hi(0);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max on x, y and z: i = 5 takes max x, min y and max z.
        const eng::Vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                               i & 4 ? b.max.z : b.min.z);
        const eng::Vec3 vp = cam.WorldToViewportPoint(corner);
        if (vp.z <= 0) return 1;  // a corner behind the camera: the box wraps round it
        // Clamping keeps only the part inside the frame. A box wholly off to the right, say x from
        // 1.2 to 1.5, collapses to x = 1 and covers nothing.
        lo = glm::min(lo, glm::clamp(eng::Vec2(vp), eng::Vec2(0), eng::Vec2(1)));
        hi = glm::max(hi, glm::clamp(eng::Vec2(vp), eng::Vec2(0), eng::Vec2(1)));
    }
    const eng::Vec2 size = glm::max(hi - lo, eng::Vec2(0));
    // A rectangle 0.2 wide and 0.3 high gives 0.06. It encloses the box's outline, so the share
    // may come out too large but not too small.
    return size.x * size.y;
}

// The margin grows the box on every side, so a point just outside a wall still counts as inside.
bool Inside(const eng::Bounds& b, eng::Vec3 p, float margin) {
    return glm::all(glm::greaterThan(p, b.min - margin)) &&
           glm::all(glm::lessThan(p, b.max + margin));
}

/// Whether the segment a-b passes through the box (slab test).
bool Crosses(const eng::Bounds& b, eng::Vec3 a, eng::Vec3 c) {
    // t0 to t1 is the stretch of the segment inside all the slabs tested so far, beginning with
    // the whole segment.
    float t0 = 0, t1 = 1;
    const eng::Vec3 d = c - a;
    for (int i = 0; i < 3; ++i) {
        // Along this axis the segment hardly moves, so dividing by d would blow up. It either lies
        // outside the slab and misses, or the axis sets no limit.
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < b.min[i] || a[i] > b.max[i]) return false;
            continue;
        }
        float u = (b.min[i] - a[i]) / d[i], v = (b.max[i] - a[i]) / d[i];
        // A segment running towards the negative side meets the max face first, so the two are
        // swapped into entry and exit.
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        // Inside x for 0.2 to 0.4 and inside z for 0.6 to 0.8 leaves t0 = 0.6 above t1 = 0.4:
        // never in both at once, so a miss.
        if (t0 > t1) return false;
    }
    return true;
}

TEST(StopCamera, EndsItsFlightOutsideTheShelterWithTheDoorInView) {
    routetest::Level level(1, GameMode::Career, std::getenv("CITYBUS_STOPCAM_SHOTS") != nullptr);
    level.h.Step(30);
    auto* ticket = level.h.scene().FindObjectOfType<TicketScreen>(true);
    ASSERT_NE(ticket, nullptr);
    ticket->BTNstartLevel->onClick.Invoke();
    app::Autopilot* pilot = app::AttachAutopilot(level.h.scene());
    ASSERT_NE(pilot, nullptr);
    bool atStop = false;
    // The unary plus turns the lambda into a plain function pointer, which cannot capture, so it
    // reaches the local through this static.
    static bool* flag = nullptr;
    flag = &atStop;
    LevelsManager::busStop1Trigger.Subscribe(+[] { *flag = true; });
    ASSERT_TRUE(level.h.StepUntil([&] { return atStop; }, 120)) << "the first stop";
    eng::GameObject* cam = level.h.scene().Find("Stop Camera/Camera");
    if (!cam) cam = level.h.scene().Find("Stop Camera")->transform()->GetChild(0)->gameObject();
    double t = 0;
    // The steps add up, so the view is checked 2, 4 and 5.5 seconds after the stop triggers.
    for (double step : {2.0, 2.0, 1.5}) {
        level.h.StepSeconds(step);
        t += step;
        const BusStop1* stop = LevelsManager::ins->Current().busStops1[0].Get();
        eng::Transform* shelter = stop->transform()->parent()->Find("Shelter Place")->GetChild(0);
        const eng::Bounds box =
            shelter->gameObject()->GetComponent<eng::MeshRenderer>()->worldBounds();
        const eng::Vec3 at = cam->transform()->position();
        // The offset is in the bus's own space, so the point stays at the same spot on the bus
        // wherever it pulled up.
        const eng::Vec3 door = level.bus->transform()->TransformPoint({1.3f, 1.2f, 3.6f});
        EXPECT_FALSE(Inside(box, at, 0.3f)) << t << " s into the stop the camera is in the shelter";
        EXPECT_FALSE(Crosses(box, at, door))
            << t << " s: the shelter stands between camera and door";
        EXPECT_LT(FrameShare(*cam->GetComponent<eng::Camera>(), box), 0.08f)
            << t << " s: the shelter fills the frame";
        if (level.renderer && level.renderer->hasGL()) {
            level.renderer->RenderNow();
            level.renderer->SaveScreenshot("/tmp/stopcam-" +
                                           std::to_string(static_cast<int>(t * 10)) + ".png");
        }
    }
    LevelsManager::busStop1Trigger.Clear();
}

}  // namespace
