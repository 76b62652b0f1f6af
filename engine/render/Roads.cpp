/*
 * Turns a line of ground points into upward-facing quads in a MeshBuilder. A strip lays its
 * asphalt first, then walks the same points again for edge, centre and dashed lane lines. Strips
 * and crossings paint through one stripe helper, which lifts the paint off the surface. The
 * builder is left on the last colour set.
 */
#include "engine/render/Roads.h"

#include <algorithm>
#include <cmath>

namespace eng::roads {

namespace {
constexpr float kPaintLift = 0.02f;  // above the asphalt, enough to win the depth test
const Vec3 kUp(0, 1, 0);

// Ignores slope: (0, 0, 1) gives (1, 0, 0), so sideways offsets stay level on a hill.
Vec3 RightOf(Vec3 dir) {
    return glm::normalize(Vec3(dir.z, 0, -dir.x));
}

// A flat stripe from `a` to `b` offset sideways by `offset`, `width` wide.
void Stripe(MeshBuilder& b, Vec3 a, Vec3 c, float offset, float width) {
    const Vec3 dir = c - a;
    if (glm::length2(dir) < 1e-6f) return;
    const Vec3 r = RightOf(dir);
    const Vec3 lift(0, kPaintLift, 0);
    const Vec3 lo = r * (offset - width * 0.5f), hi = r * (offset + width * 0.5f);
    b.Quad(a + lo + lift, a + hi + lift, c + hi + lift, c + lo + lift, kUp);
}
}  // namespace

void AddStrip(MeshBuilder& b, const std::vector<Vec3>& line, const RoadStyle& s) {
    if (line.size() < 2) return;
    const float half = s.width * 0.5f;
    // Side vectors at each point, averaged at the joints so the strip has no gaps.
    std::vector<Vec3> side(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec3 in = i > 0 ? line[i] - line[i - 1] : line[1] - line[0];
        const Vec3 out = i + 1 < line.size() ? line[i + 1] - line[i] : in;
        Vec3 r = RightOf(glm::normalize(in) + glm::normalize(out));
        const float cosHalf = std::max(0.3f, glm::dot(r, RightOf(out)));
        // Lengthened so both segments keep their full width: at a 90 degree corner cosHalf is 0.71
        // and the vector 1.41 long. The 0.3 floor caps it at about 3.3 on hairpins.
        side[i] = r / cosHalf;
    }
    b.SetColor(s.asphalt);
    for (size_t i = 0; i + 1 < line.size(); ++i)
        b.Quad(line[i] - side[i] * half, line[i] + side[i] * half, line[i + 1] + side[i + 1] * half,
               line[i + 1] - side[i + 1] * half, kUp);

    const float edge = half - 0.35f;
    float travelled = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], c = line[i + 1];
        const float len = glm::distance(a, c);
        const Vec3 dir = (c - a) / std::max(len, 1e-4f);
        if (s.edgeLines) {
            b.SetColor(s.marking);
            Stripe(b, a, c, -edge, s.lineWidth);
            Stripe(b, a, c, edge, s.lineWidth);
        }
        for (int lane = 1; lane < s.lanes; ++lane) {
            const float offset =
                -half + s.width * static_cast<float>(lane) / static_cast<float>(s.lanes);
            // With 4 lanes this is lane 2, at offset 0; an odd count has no middle line.
            const bool centre = s.lanes % 2 == 0 && lane == s.lanes / 2;
            if (centre && s.solidCentre) {
                b.SetColor(s.centreColor);
                Stripe(b, a, c, offset - 0.12f, s.lineWidth);
                Stripe(b, a, c, offset + 0.12f, s.lineWidth);
                continue;
            }
            b.SetColor(s.marking);
            // Dashes keep their rhythm across joints.
            const float period = s.dash + s.gap;
            // Start of the next dash, measured from this segment's start; if it exceeds the gap,
            // the previous dash is still running. With dash 3, gap 4 and 9 travelled, t is 5,
            // becomes -2, and the clamp below paints 0 to 1.
            float t = std::fmod(period - std::fmod(travelled, period), period);
            if (t > s.gap) t -= period;
            for (; t < len; t += period) {
                const float from = std::max(0.0f, t), to = std::min(len, t + s.dash);
                if (to > from) Stripe(b, a + dir * from, a + dir * to, offset, s.lineWidth);
            }
        }
        travelled += len;
    }
}

void AddCrossing(MeshBuilder& b, Vec3 centre, Vec3 along, float roadWidth, float depth,
                 Vec4 color) {
    const Vec3 dir = glm::normalize(Vec3(along.x, 0, along.z));
    const Vec3 r = RightOf(dir);
    b.SetColor(color);
    const float stripe = 0.5f, pitch = 1.0f;
    // A 9 m road gets eight stripes from -3.9, 1 m apart; the last ends at 3.6, as another would
    // pass the 4.1 limit.
    for (float x = -roadWidth * 0.5f + 0.6f; x + stripe <= roadWidth * 0.5f - 0.4f; x += pitch) {
        const Vec3 a = centre + r * (x + stripe * 0.5f) - dir * (depth * 0.5f);
        Stripe(b, a, a + dir * depth, 0.0f, stripe);
    }
}

}  // namespace eng::roads
