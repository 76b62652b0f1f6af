/*
 * Reads the city's traffic section into plain vectors of loops and zones, then answers queries on
 * them. ReadCityTraffic passes each entry to ReadLoop, which passes each point to ReadPoint, so
 * every loop point and zone centre meets the same map bounds. A broken rule calls Fail on the node
 * at fault. The two query methods work only on the filled vectors and change nothing.
 */
#include "game/city/CityTraffic.h"

#include <algorithm>
#include <cmath>

#include "engine/data/DataFile.h"

namespace {

constexpr int kLevels = 20;
constexpr float kMinPointGap = 0.5f;  // metres between consecutive loop points

// The map is centred on the origin and `half` is its half extent; the second number is z, kept in
// the vector's y. Points on the edge pass: with a half of (100, 80), [100, -80] is accepted and
// [100.5, 0] fails.
eng::Vec2 ReadPoint(const eng::DataNode& n, eng::Vec2 half) {
    if (n.size() != 2) n.Fail("two numbers [x, z]");
    const eng::Vec2 p{n.At(0).Float(), n.At(1).Float()};
    if (std::abs(p.x) > half.x || std::abs(p.y) > half.y) n.Fail("a point inside the map");
    return p;
}

// With `lane` false, kind and layer are not read, so a sidewalk keeps an empty kind and layer 1.
CityTraffic::Loop ReadLoop(const eng::DataNode& n, eng::Vec2 half, bool lane) {
    CityTraffic::Loop loop;
    loop.id = n["id"].String();
    if (lane) {
        loop.kind = n["kind"].OneOf({"city", "village"}) == 0 ? "city" : "village";
        loop.layer = n["layer"].IntIn(1, 2);
    }
    const eng::DataNode& points = n["points"];
    for (const auto& p : points.Elements()) loop.points.push_back(ReadPoint(p, half));
    if (loop.points.size() < 3) points.Fail("at least three points");
    for (size_t i = 0; i < loop.points.size(); ++i) {
        // The modulo pairs the last point with the first, so the closing edge is checked too: with
        // four points, i = 3 compares points 3 and 0.
        const eng::Vec2 a = loop.points[i], b = loop.points[(i + 1) % loop.points.size()];
        if (glm::length(b - a) < kMinPointGap)
            points.At(i).Fail("a point at least 0.5 m from the next one");
    }
    return loop;
}

}  // namespace

CityTraffic ReadCityTraffic(const eng::DataNode& section, eng::Vec2 half) {
    CityTraffic t;
    for (const auto& e : section["laneLoops"].Elements())
        t.laneLoops.push_back(ReadLoop(e, half, true));
    for (const auto& e : section["sidewalkLoops"].Elements())
        t.sidewalkLoops.push_back(ReadLoop(e, half, false));
    for (const auto& e : section["freeZones"].Elements()) {
        CityTraffic::Zone z{e["id"].String(), ReadPoint(e["center"], half), {}};
        const eng::DataNode& size = e["size"];
        if (size.size() != 2) size.Fail("two numbers [x, z]");
        z.size = {size.At(0).FloatIn(1, 500), size.At(1).FloatIn(1, 500)};
        t.freeZones.push_back(z);
    }
    for (const auto& e : section["careerLevelsWithoutTraffic"].Elements())
        t.careerLevelsWithoutTraffic.push_back(e.IntIn(0, kLevels - 1));
    // Sidewalks and zones may be empty lists; lanes may not.
    if (t.laneLoops.empty()) section["laneLoops"].Fail("at least one loop");
    return t;
}

// A level that is not listed has traffic, even a number outside the career.
bool CityTraffic::TrafficInCareerLevel(int level) const {
    return std::find(careerLevelsWithoutTraffic.begin(), careerLevelsWithoutTraffic.end(), level) ==
           careerLevelsWithoutTraffic.end();
}

// A loop's distance is that of its closest point, not of the segments between points. Distances
// are worked out once, before the sort, and loops at equal distance come in no fixed order. A
// `count` above the number of loops returns them all.
std::vector<int> CityTraffic::NearestSidewalkLoops(eng::Vec2 p, int count) const {
    std::vector<int> order(sidewalkLoops.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    auto d = [&](int i) {
        const auto& pts = sidewalkLoops[static_cast<size_t>(i)].points;
        // A loop without points would keep this huge distance and sort last.
        float best = 1e30f;
        for (eng::Vec2 q : pts) best = std::min(best, glm::length(q - p));
        return best;
    };
    std::vector<float> dist(order.size());
    for (int i : order) dist[static_cast<size_t>(i)] = d(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return dist[static_cast<size_t>(a)] < dist[static_cast<size_t>(b)];
    });
    // A negative `count` gives an empty list; unclamped, the cast would turn it into a huge size.
    if (static_cast<int>(order.size()) > count)
        order.resize(static_cast<size_t>(std::max(0, count)));
    return order;
}
