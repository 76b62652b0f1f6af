#include "game/city/RoadGeometry.h"

#include <algorithm>

namespace {

void AddQuad(RoadGeometry& g, eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 d) {
    // Counter-clockwise seen from above in this left-handed frame means a, d, c / a, c, b order;
    // consumers (colliders, the nav mesh) only need consistent winding with +Y up.
    const auto base = static_cast<unsigned>(g.vertices.size());
    g.vertices.insert(g.vertices.end(), {a, b, c, d});
    g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

float PadHalfSize(const CityMap& map, int node) {
    float widest = 0;
    for (const auto& r : map.roads)
        if (r.from == node || r.to == node) widest = std::max(widest, r.width);
    return widest / 2;
}

}  // namespace

eng::Vec2 RoadDirection(const CityMap& map, const CityMap::Road& road) {
    return glm::normalize(map.NodePosition(road.to) - map.NodePosition(road.from));
}

float DistanceToRoad(const CityMap& map, const CityMap::Road& road, eng::Vec2 p) {
    const eng::Vec2 a = map.NodePosition(road.from), b = map.NodePosition(road.to);
    const eng::Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

void BridgeSpan(const CityMap& map, const CityMap::Road& road, float margin, eng::Vec2& from,
                eng::Vec2& to) {
    from = map.NodePosition(road.from);
    to = map.NodePosition(road.to);
    float west = 0, east = 0;
    if (!map.RiverSpan(west, east) || std::abs(to.x - from.x) < 1e-3f) return;
    // Bridges cross the river east-west: clip the road to the channel.
    auto clipX = [&](float x) {
        const float t = (x - from.x) / (to.x - from.x);
        return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    };
    const eng::Vec2 a = clipX(west - margin), b = clipX(east + margin);
    from = a;
    to = b;
}

bool OnAnyRoad(const CityMap& map, eng::Vec2 p, float margin) {
    for (const auto& r : map.roads)
        if (DistanceToRoad(map, r, p) <= r.width / 2 + margin) return true;
    return false;
}

RoadGeometry RoadGeometry::Build(const CityMap& map, float height) {
    RoadGeometry g;
    for (const auto& r : map.roads) {
        const eng::Vec2 a = map.NodePosition(r.from), b = map.NodePosition(r.to);
        const eng::Vec2 dir = glm::normalize(b - a);
        const eng::Vec2 right(dir.y, -dir.x);
        const float hw = r.width / 2;
        auto at = [&](eng::Vec2 p, float side) {
            const eng::Vec2 q = p + right * side;
            return eng::Vec3(q.x, height, q.y);
        };
        AddQuad(g, at(a, -hw), at(a, hw), at(b, hw), at(b, -hw));
    }
    // A square pad at every node closes the gaps where segments of different angles meet.
    for (size_t i = 0; i < map.nodes.size(); ++i) {
        const float h = PadHalfSize(map, static_cast<int>(i));
        const eng::Vec2 c = map.nodes[i].position;
        AddQuad(g, {c.x - h, height, c.y - h}, {c.x + h, height, c.y - h},
                {c.x + h, height, c.y + h}, {c.x - h, height, c.y + h});
    }
    return g;
}
