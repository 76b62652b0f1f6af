/*
 * Turns a level's stops into a line that follows the roads, and spaces dots along such a line.
 * RoadRoute gathers the stops, NearestRoad moves each onto the closest road, and AppendLeg joins
 * neighbouring stops using the distances from ShortestFrom. The graph is rebuilt from the map for
 * each search, so nothing has to be kept in step when the map changes.
 */
#include "game/menu/MapRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/city/CityMap.h"
#include "game/level/RouteData.h"

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

/// Where a point meets the road network: the nearest road, the foot of the point on it, and the
/// distances from the foot to the road's two end nodes.
struct RoadFoot {
    // Stay at -1 when there is no road to find; RoadRoute returns before that can matter.
    int from = -1, to = -1;
    eng::Vec2 foot{0, 0};
    float toFrom = 0, toTo = 0;
};

RoadFoot NearestRoad(const CityMap& map, eng::Vec2 p) {
    RoadFoot best;
    float bestDist = kFar;
    for (const auto& r : map.roads) {
        const eng::Vec2 a = map.NodePosition(r.from), b = map.NodePosition(r.to);
        const eng::Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Position of the foot along the road, held between its ends; a road of no length uses its
        // start. For a road from (0, 0) to (100, 0) and the point (30, 40), t is 0.3, the foot
        // (30, 0) and the distance 40.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        const eng::Vec2 foot = a + ab * t;
        const float d = glm::length(p - foot);
        if (d >= bestDist) continue;
        bestDist = d;
        best = {r.from, r.to, foot, glm::length(foot - a), glm::length(b - foot)};
    }
    return best;
}

// An unreachable node keeps an infinite dist and a prev of -1; the source also has prev -1.
struct Paths {
    std::vector<float> dist;
    std::vector<int> prev;
};

Paths ShortestFrom(const CityMap& map, int source) {
    const size_t n = map.nodes.size();
    Paths out{std::vector<float>(n, kFar), std::vector<int>(n, -1)};
    std::vector<std::vector<std::pair<int, float>>> next(n);
    for (const auto& r : map.roads) {
        const float len = glm::length(map.NodePosition(r.to) - map.NodePosition(r.from));
        // Roads are entered both ways, so direction of travel is ignored.
        next[static_cast<size_t>(r.from)].push_back({r.to, len});
        next[static_cast<size_t>(r.to)].push_back({r.from, len});
    }
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    out.dist[static_cast<size_t>(source)] = 0;
    open.push({0, source});
    while (!open.empty()) {
        const auto [d, u] = open.top();
        open.pop();
        // A node is pushed again whenever its distance improves, so outdated entries are dropped
        // here.
        if (d > out.dist[static_cast<size_t>(u)]) continue;
        for (const auto& [v, len] : next[static_cast<size_t>(u)]) {
            if (d + len >= out.dist[static_cast<size_t>(v)]) continue;
            out.dist[static_cast<size_t>(v)] = d + len;
            out.prev[static_cast<size_t>(v)] = u;
            open.push({d + len, v});
        }
    }
    return out;
}

/// Appends the road way from foot `a` to foot `b` (both feet included).
void AppendLeg(const CityMap& map, const RoadFoot& a, const RoadFoot& b,
               std::vector<eng::Vec2>& line) {
    // On later legs this repeats the previous leg's last point. DotsAlong gets through the
    // zero-length piece without adding a dot.
    line.push_back(a.foot);
    const bool sameRoad = (a.from == b.from && a.to == b.to);
    if (sameRoad) {
        line.push_back(b.foot);
        return;
    }
    // Leave a by either end, arrive at b by either end: the shortest of the four.
    float best = kFar;
    int leave = -1, arrive = -1;
    Paths bestPaths;
    // The nearer end is not always best: 30 m to one end plus 100 m of road loses to 70 m to the
    // other plus 50 m.
    for (const auto& [start, startLen] : {std::pair{a.from, a.toFrom}, std::pair{a.to, a.toTo}}) {
        Paths paths = ShortestFrom(map, start);
        for (const auto& [end, endLen] : {std::pair{b.from, b.toFrom}, std::pair{b.to, b.toTo}}) {
            const float total = startLen + paths.dist[static_cast<size_t>(end)] + endLen;
            // Also rejects infinite totals, so leave stays -1 when no pair of ends is connected.
            if (total >= best) continue;
            best = total;
            leave = start;
            arrive = end;
            bestPaths = paths;
        }
    }
    if (leave < 0) {  // not connected: a straight dash is still better than nothing
        line.push_back(b.foot);
        return;
    }
    std::vector<int> nodes;
    // prev leads backwards from the arrival node, hence the reverse afterwards.
    for (int v = arrive; v >= 0; v = bestPaths.prev[static_cast<size_t>(v)]) {
        nodes.push_back(v);
        if (v == leave) break;
    }
    std::reverse(nodes.begin(), nodes.end());
    for (int v : nodes) line.push_back(map.NodePosition(v));
    line.push_back(b.foot);
}

}  // namespace

std::vector<eng::Vec2> RoadRoute(const CityMap& map, const RouteDesign& route) {
    std::vector<eng::Vec2> stops{{route.spawnPoint.position.x, route.spawnPoint.position.z}};
    auto add = [&](const std::string& id) {
        // A stop whose id has no place on the map is left out.
        if (const CityMap::Place* p = map.FindPlace(id))
            stops.push_back({p->position.x, p->position.z});
    };
    for (const auto& s : route.pickUpStops) add(s);
    add(route.dropOffStop);
    std::vector<eng::Vec2> line;
    if (map.roads.empty()) return stops;
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        AppendLeg(map, NearestRoad(map, stops[i]), NearestRoad(map, stops[i + 1]), line);
    return line;
}

std::vector<eng::Vec2> DotsAlong(const std::vector<eng::Vec2>& line, float spacing) {
    std::vector<eng::Vec2> dots;
    // A spacing of zero or less would never get past the end of a segment.
    if (line.empty() || spacing <= 0) return dots;
    dots.push_back(line.front());
    float carried = 0;  // distance walked since the last dot
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const eng::Vec2 a = line[i], b = line[i + 1];
        const float len = glm::length(b - a);
        // Carries the remainder over corners. With spacing 10 and segments of 25 and 20, dots fall
        // at 0, 10 and 20, then at 5 and 15 on the second.
        float at = spacing - carried;
        while (at <= len) {
            dots.push_back(a + (b - a) * (at / len));
            at += spacing;
        }
        carried = len - (at - spacing);
    }
    return dots;
}
