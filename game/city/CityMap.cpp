/*
 * Loads the city map from a data file, checks it and answers simple questions about it. The order
 * in Load matters: the size comes first because positions are tested against it, and nodes come
 * before roads because ReadRoads turns node ids into indices. A failed check ends the load through
 * Fail, so callers never receive a half-read map. The lookups scan the lists and change nothing.
 */
#include "game/city/CityMap.h"

#include <algorithm>
#include <cmath>

#include "engine/data/DataFile.h"

namespace {

// The second number is world z, although it ends up in the vector's y.
eng::Vec2 ReadXZ(const eng::DataNode& n) {
    if (n.size() != 2) n.Fail("two numbers [x, z]");
    return {n.At(0).Float(), n.At(1).Float()};
}

/// A point [x, z] that must lie on the map.
eng::Vec2 ReadSpot(const eng::DataNode& n, const CityMap& map) {
    const eng::Vec2 p = ReadXZ(n);
    // The test includes the 100 m margin of Contains; a height of 0 is always within its range.
    if (!map.Contains({p.x, 0, p.y})) n.Fail("a position inside the map");
    return p;
}

eng::Vec4 ReadRect(const eng::DataNode& n) {
    if (n.size() != 4) n.Fail("four numbers [x0, z0, x1, z1]");
    const eng::Vec4 r{n.At(0).Float(), n.At(1).Float(), n.At(2).Float(), n.At(3).Float()};
    // Written as a negated condition so that a NaN is rejected too, since comparisons with NaN are
    // false. The same form guards the sizes further down.
    if (!(r.x < r.z && r.y < r.w)) n.Fail("x0 < x1 and z0 < z1");
    return r;
}

CityMap::Place ReadPlace(const eng::DataNode& n, const CityMap& map) {
    CityMap::Place p;
    p.id = n["id"].String();
    p.position = n["position"].Vector3();
    if (!map.Contains(p.position)) n["position"].Fail("a position inside the map");
    p.heading = n["heading"].FloatIn(-360, 360);
    p.kind = n.String("kind", "");
    // Without this field the size stays 0, 0, which tells a place without a size from one that has
    // it, as a given size must be positive.
    if (auto size = n.Find("size")) {
        p.size = ReadXZ(*size);
        if (!(p.size.x > 0 && p.size.y > 0 && p.size.x <= 500 && p.size.y <= 500))
            size->Fail("a width and depth from 0 to 500");
    }
    return p;
}

std::vector<CityMap::Place> ReadPlaces(const eng::DataNode& list, const CityMap& map) {
    std::vector<CityMap::Place> out;
    for (const auto& e : list.Elements()) out.push_back(ReadPlace(e, map));
    return out;
}

// Needs map.nodes to be filled. If two nodes share an id, roads connect to the later one.
void ReadRoads(const eng::DataNode& root, CityMap& map) {
    std::unordered_map<std::string, int> index;
    for (size_t i = 0; i < map.nodes.size(); ++i) index[map.nodes[i].id] = static_cast<int>(i);
    for (const auto& e : root["roads"].Elements()) {
        CityMap::Road r;
        auto node = [&](const char* field) {
            auto it = index.find(e[field].String());
            // Fail has to throw here, because the next line would otherwise read through the end
            // iterator.
            if (it == index.end()) e[field].Fail("the id of a node in 'nodes'");
            return it->second;
        };
        r.from = node("from");
        r.to = node("to");
        if (r.from == r.to) e["to"].Fail("a node other than 'from'");
        // The position in this list becomes the enum value, so the order must match RoadKind:
        // "highway" is 2, as is RoadKind::Highway.
        r.kind = static_cast<CityMap::RoadKind>(
            e["kind"].OneOf({"avenue", "street", "highway", "village"}));
        r.width = e["width"].FloatIn(3, 40);
        r.lanes = e["lanes"].IntIn(1, 8);
        r.bridge = e.Bool("bridge", false);
        map.roads.push_back(r);
    }
    if (map.roads.empty()) root["roads"].Fail("at least one road");
}

}  // namespace

CityMap CityMap::Load(const std::string& path) {
    const eng::DataNode root = eng::DataNode::Load(path);
    CityMap map;
    map.size = ReadXZ(root["size"]);
    // The scene, its ground and its navigation grow with the map: a bound keeps a typo in the
    // size from building a city no machine can hold.
    if (!(map.size.x >= 100 && map.size.x <= 5000 && map.size.y >= 100 && map.size.y <= 5000))
        root["size"].Fail("a width and depth from 100 to 5000 metres");
    map.waterLevel = root["waterLevel"].FloatIn(-50, 0);
    map.sidewalk = root["sidewalk"].FloatIn(0, 10);
    for (const auto& e : root["nodes"].Elements()) {
        Node n{e["id"].String(), {e["x"].Float(), e["z"].Float()}, e.Bool("trafficLight", false)};
        // Stricter than Contains, as nodes get no margin: on a 1500 m map a node may lie up to 750
        // m from the centre, a tree up to 850 m.
        if (std::abs(n.position.x) > map.size.x / 2 || std::abs(n.position.y) > map.size.y / 2)
            e["x"].Fail("a position inside the map");
        map.nodes.push_back(std::move(n));
    }
    ReadRoads(root, map);
    // The kind is not checked against a list. AddBlocks paves a block of any kind other than
    // "park" and "suburb".
    for (const auto& e : root["blocks"].Elements())
        map.blocks.push_back({e["kind"].String(), ReadRect(e["rect"])});
    for (const auto& e : root["buildings"].Elements()) {
        Building b;
        b.kind = e["kind"].String();
        b.center = ReadSpot(e["center"], map);
        b.size = ReadXZ(e["size"]);
        b.height = e["height"].FloatIn(1, 400);
        if (auto rotation = e.Find("rotation")) b.rotation = rotation->FloatIn(-360, 360);
        b.color = e["color"].Vector3In(0, 1);
        if (!(b.size.x > 0 && b.size.y > 0 && b.size.x <= 500 && b.size.y <= 500))
            e["size"].Fail("a width and depth from 0 to 500");
        map.buildings.push_back(b);
    }
    for (const auto& e : root["trees"].Elements()) map.trees.push_back(ReadSpot(e, map));
    for (const auto& e : root["lamps"].Elements()) map.lamps.push_back(ReadSpot(e, map));
    for (const auto& e : root["water"].Elements()) {
        Water w{e["kind"].String(), {}};
        for (const auto& p : e["polygon"].Elements()) w.polygon.push_back(ReadSpot(p, map));
        if (w.polygon.size() < 3) e["polygon"].Fail("at least three corners");
        map.water.push_back(std::move(w));
    }
    map.stops = ReadPlaces(root["stops"], map);
    map.fuelStations = ReadPlaces(root["fuelStations"], map);
    map.tollPlazas = ReadPlaces(root["tollPlazas"], map);
    map.terminals = ReadPlaces(root["terminals"], map);
    map.spawnPoints = ReadPlaces(root["spawnPoints"], map);
    map.freeRideStart = ReadPlace(root["freeRideStart"], map);
    map.villageArea = ReadRect(root["villageArea"]);
    // The traffic reader receives half the map's size, the distance from the centre to each edge.
    if (auto traffic = root.Find("traffic"))
        map.traffic = ReadCityTraffic(*traffic, map.size * 0.5f);
    return map;
}

// The map is loaded on the first call, and concurrent first calls wait for it. If Load throws,
// nothing is kept and the next call tries again.
const CityMap& CityMap::First() {
    static const CityMap map = Load(eng::AssetPath("data/city.json"));
    return map;
}

bool CityMap::Contains(eng::Vec3 p) const {
    // A little margin past the edge: water and shore props may sit just outside the grid.
    const float mx = size.x / 2 + 100, mz = size.y / 2 + 100;
    return std::abs(p.x) <= mx && std::abs(p.z) <= mz && p.y >= -100 && p.y <= 500;
}

// Returns -1 for an unknown id. Test for it before calling NodePosition, which does not check its
// index.
int CityMap::NodeIndex(const std::string& id) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].id == id) return static_cast<int>(i);
    return -1;
}

// Searches the lists in the order written, so an id used by both a stop and a terminal yields the
// stop. The pointer refers into this map and lasts only while the map and its lists stay
// unchanged.
const CityMap::Place* CityMap::FindPlace(const std::string& id) const {
    for (const auto* list : {&stops, &fuelStations, &tollPlazas, &terminals, &spawnPoints})
        for (const Place& p : *list)
            if (p.id == id) return &p;
    return freeRideStart.id == id ? &freeRideStart : nullptr;
}

// Each road counts once at both of its ends. A node that merely joins two roads has degree 2 and
// is left out; a T-junction has 3 and counts.
int CityMap::JunctionCount() const {
    std::vector<int> degree(nodes.size(), 0);
    for (const Road& r : roads) {
        ++degree[static_cast<size_t>(r.from)];
        ++degree[static_cast<size_t>(r.to)];
    }
    return static_cast<int>(
        std::count_if(degree.begin(), degree.end(), [](int d) { return d >= 3; }));
}

// The borders count as inside. Visuals and colliders both put a building's centre to this test, so
// they leave out the same buildings.
bool CityMap::InVillage(eng::Vec2 p) const {
    return p.x >= villageArea.x && p.x <= villageArea.z && p.y >= villageArea.y &&
           p.y <= villageArea.w;
}

// Writes the outputs only when it finds a river, so callers can preset fallback values. The span
// covers the whole polygon: a river slanting from x = 100 to x = 160 gives 100 and 160 along its
// full length.
bool CityMap::RiverSpan(float& west, float& east) const {
    for (const Water& w : water) {
        if (w.kind != "river") continue;
        // These start values lie beyond any map coordinate, so the first corner replaces both.
        west = 1e9f;
        east = -1e9f;
        for (eng::Vec2 p : w.polygon) {
            west = std::min(west, p.x);
            east = std::max(east, p.x);
        }
        return true;
    }
    return false;
}
