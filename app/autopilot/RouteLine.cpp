/*
 * Measures the route line on the ground plan and turns it into a speed and a steering point.
 * Locate must run on a RouteLine before RoutePace, which reads the bus's place from at. RoutePlan
 * chooses the path to measure: Current notices a change of target and waits out the old path, and
 * Update relies on the target that Current recorded.
 */
#include "app/autopilot/RouteLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/level/PathRenderer.h"

namespace app {

namespace {
eng::Vec3 Flat(eng::Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

// along holds running sums: points (0, 0), (3, 4), (3, 10) in x and z give 0, 5, 11.
RouteLine::RouteLine(const std::vector<eng::Vec3>& world) {
    for (eng::Vec3 p : world) points.push_back(Flat(p));
    along.assign(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
}

void RouteLine::Locate(eng::Vec3 p) {
    p = Flat(p);
    float best = 1e30f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const eng::Vec3 a = points[i], ab = points[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        // t is the foot's share of the leg, held to its ends; a leg of no length uses its first
        // point instead of dividing by zero.
        const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        const float d = glm::distance(p, a + ab * t);
        if (d < best) {
            best = d;
            segment = static_cast<int>(i);
            at = along[i] + t * std::sqrt(len2);
        }
    }
}

eng::Vec3 RouteLine::PointAt(float distance) const {
    if (points.size() < 2) return points.empty() ? eng::Vec3(0) : points[0];
    // Takes the first leg that ends at or after distance: with along 0, 5, 11 and distance 8 that
    // is the second leg, halfway.
    for (size_t i = 1; i < points.size(); ++i)
        if (along[i] >= distance) {
            const float seg = along[i] - along[i - 1];
            const float t = seg > 1e-6f ? (distance - along[i - 1]) / seg : 1;
            return glm::mix(points[i - 1], points[i], std::clamp(t, 0.0f, 1.0f));
        }
    return points.back();
}

// Corner i needs a neighbour on both sides, so it must lie from 1 to size - 2. The cosine is
// clamped because rounding can push it just past 1, where acos gives NaN.
float RouteLine::TurnAt(size_t i) const {
    const eng::Vec3 in = points[i] - points[i - 1], out = points[i + 1] - points[i];
    if (glm::length2(in) < 1e-6f || glm::length2(out) < 1e-6f) return 0;
    const float c = glm::dot(glm::normalize(in), glm::normalize(out));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * eng::math::kRad2Deg;
}

float RouteLine::BendAt(size_t i, float window) const {
    float total = 0;
    // Turns are added without sign: three corners of 30 degrees make 90, and 30 left followed by
    // 30 right makes 60.
    for (size_t j = 1; j + 1 < points.size(); ++j)
        if (std::fabs(along[j] - along[i]) <= window) total += TurnAt(j);
    return total;
}

float RoutePace(const RouteLine& line, float remaining, float cruiseKmh, float cornerKmh,
                float comfortableDecel, float arriveDistance) {
    float desired = cruiseKmh / 3.6f;
    const float decel = std::max(0.1f, comfortableDecel);
    for (size_t i = 1; i + 1 < line.points.size(); ++i) {
        const float ahead = line.along[i] - line.at;
        // A bend just passed still counts until the whole bus is round it.
        if (ahead < -8) continue;
        if (ahead > 120) break;
        const float turn = line.BendAt(i, 10);
        if (turn < 8) continue;
        // From 8 to 88 degrees the corner speed slides from cruise to cornerKmh: a 48-degree bend
        // with 50 and 20 km/h gives 35. The speed allowed now is the one that braking at decel
        // brings down to that 4 m before the corner.
        const float f = std::clamp((turn - 8) / 80.0f, 0.0f, 1.0f);
        const float corner = glm::mix(cruiseKmh, cornerKmh, f) / 3.6f;
        desired =
            std::min(desired, std::sqrt(corner * corner + 2 * decel * std::max(0.0f, ahead - 4)));
    }
    // Reaches zero at half of arriveDistance, so the bus is still rolling as it comes within it:
    // with decel 2 and arriveDistance 6, 6 m left allows about 3.5 m/s.
    desired =
        std::min(desired, std::sqrt(2 * decel * std::max(0.0f, remaining - arriveDistance * 0.5f)));
    return desired;
}

bool RoutePlan::Current(const PathRenderer* line) {
    const eng::Transform* target = line ? line->target.Get() : nullptr;
    if (target != plannedFor_) {
        // The line still shows the way to the old target until its next redraw.
        plannedFor_ = target;
        staleLine_ = line ? line->linePoints() : std::vector<eng::Vec3>{};
        waitingForLine_ = !staleLine_.empty();
    }
    if (waitingForLine_ && line && line->linePoints() != staleLine_) {
        waitingForLine_ = false;
        staleLine_.clear();
    }
    return line && target && line->drawPath && !waitingForLine_ && line->linePoints().size() >= 2;
}

void RoutePlan::Update(const std::vector<eng::Vec3>& fresh, eng::Vec3 bus) {
    if (planTarget_ != plannedFor_ || plan_.size() < 2) {
        planTarget_ = plannedFor_;
        plan_ = fresh;
        return;
    }
    if (fresh == plan_) return;
    RouteLine plan(plan_);
    plan.Locate(bus);
    const eng::Vec3 foot = plan.PointAt(plan.at);
    const float offPlan = glm::distance(Flat(bus), foot);
    const float planLeft = plan.length() - plan.at;
    const float freshLength = RouteLine(fresh).length();
    // With 300 m of plan left, a fresh path of 295 m is ignored and one of 291 m is taken. Its
    // whole length is compared, so it is expected to start at the bus.
    if (offPlan > 4 || freshLength < planLeft - 8) plan_ = fresh;
}

eng::Vec3 KeepRight(const RouteLine& line, float distance, float laneOffset) {
    using eng::Vec3;
    const Vec3 p = line.PointAt(distance);
    const Vec3 d = Flat(line.PointAt(distance + 2) - line.PointAt(distance - 2));
    const eng::NavMesh* mesh = eng::NavMesh::Current();
    if (!mesh || glm::length(d) < 0.5f) return p;
    const Vec3 forward = glm::normalize(d);
    const Vec3 right(forward.z, 0, -forward.x);
    auto onMesh = [&](float side) {
        const Vec3 q = p + right * side;
        const eng::NavMeshHit hit = mesh->SamplePosition(q, 1);
        return hit.hit && glm::length(Flat(hit.position - q)) < 0.3f;
    };
    // The line cuts across the street from corner to corner; the mesh across it (it keeps the
    // same distance from both kerbs) gives the middle of the road and its right-hand edge.
    constexpr float kStep = 0.5f, kFar = 12;
    float toRight = 0, toLeft = 0;
    while (toRight < kFar && onMesh(toRight + kStep)) toRight += kStep;
    while (toLeft < kFar && onMesh(-toLeft - kStep)) toLeft += kStep;
    // A junction or an open square has no one middle: keep to the line there.
    if (toRight >= kFar || toLeft >= kFar || !onMesh(0)) return p;
    // With 5 m of road to the right and 3 m to the left the middle is at +1; a laneOffset of 2
    // then asks for 3, under the cap of 4.7.
    const float middle = (toRight - toLeft) / 2;
    const float wanted = std::min(middle + laneOffset, toRight - 0.3f);
    // Back onto the line over the last metres, where the stop (or waypoint) is.
    const float share = std::clamp((line.length() - distance - 6) / 20, 0.0f, 1.0f);
    // A shift to the left is cut to zero. The shift is full with 26 m or more left, half at 16 m
    // and gone at 6 m.
    return p + right * (std::max(0.0f, wanted) * share);
}

}  // namespace app
