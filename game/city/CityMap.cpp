#include "game/city/CityMap.h"

#include <algorithm>

#include "engine/data/DataFile.h"

namespace {

eng::Vec2 ReadXZ(const eng::DataNode& n) {
    if (n.size() != 2) n.Fail("two numbers [x, z]");
    return {n.At(0).Float(), n.At(1).Float()};
}

eng::Vec4 ReadRect(const eng::DataNode& n) {
    if (n.size() != 4) n.Fail("four numbers [x0, z0, x1, z1]");
    const eng::Vec4 r{n.At(0).Float(), n.At(1).Float(), n.At(2).Float(), n.At(3).Float()};
    if (!(r.x < r.z && r.y < r.w)) n.Fail("x0 < x1 and z0 < z1");
    return r;
}

CityMap::Place ReadPlace(const eng::DataNode& n) {
    CityMap::Place p;
    p.id = n["id"].String();
    p.position = n["position"].Vector3();
    p.heading = n["heading"].FloatIn(-360, 360);
    p.kind = n.String("kind", "");
    if (auto size = n.Find("size")) p.size = ReadXZ(*size);
    return p;
}

std::vector<CityMap::Place> ReadPlaces(const eng::DataNode& list) {
    std::vector<CityMap::Place> out;
    for (const auto& e : list.Elements()) out.push_back(ReadPlace(e));
    return out;
}

void ReadRoads(const eng::DataNode& root, CityMap& map) {
    std::unordered_map<std::string, int> index;
    for (size_t i = 0; i < map.nodes.size(); ++i) index[map.nodes[i].id] = static_cast<int>(i);
    for (const auto& e : root["roads"].Elements()) {
        CityMap::Road r;
        auto node = [&](const char* field) {
            auto it = index.find(e[field].String());
            if (it == index.end()) e[field].Fail("the id of a node in 'nodes'");
            return it->second;
        };
        r.from = node("from");
        r.to = node("to");
        if (r.from == r.to) e["to"].Fail("a node other than 'from'");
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
    map.waterLevel = root["waterLevel"].FloatIn(-50, 0);
    map.sidewalk = root["sidewalk"].FloatIn(0, 10);
    for (const auto& e : root["nodes"].Elements()) {
        Node n{e["id"].String(), {e["x"].Float(), e["z"].Float()}, e.Bool("trafficLight", false)};
        if (std::abs(n.position.x) > map.size.x / 2 || std::abs(n.position.y) > map.size.y / 2)
            e["x"].Fail("a position inside the map");
        map.nodes.push_back(std::move(n));
    }
    ReadRoads(root, map);
    for (const auto& e : root["blocks"].Elements())
        map.blocks.push_back({e["kind"].String(), ReadRect(e["rect"])});
    for (const auto& e : root["buildings"].Elements()) {
        Building b;
        b.kind = e["kind"].String();
        b.center = ReadXZ(e["center"]);
        b.size = ReadXZ(e["size"]);
        b.height = e["height"].FloatIn(1, 400);
        b.rotation = e.Float("rotation", 0);
        b.color = e["color"].Vector3();
        if (b.size.x <= 0 || b.size.y <= 0) e["size"].Fail("a positive width and depth");
        map.buildings.push_back(b);
    }
    for (const auto& e : root["trees"].Elements()) map.trees.push_back(ReadXZ(e));
    for (const auto& e : root["lamps"].Elements()) map.lamps.push_back(ReadXZ(e));
    for (const auto& e : root["water"].Elements()) {
        Water w{e["kind"].String(), {}};
        for (const auto& p : e["polygon"].Elements()) w.polygon.push_back(ReadXZ(p));
        if (w.polygon.size() < 3) e["polygon"].Fail("at least three corners");
        map.water.push_back(std::move(w));
    }
    map.stops = ReadPlaces(root["stops"]);
    map.fuelStations = ReadPlaces(root["fuelStations"]);
    map.tollPlazas = ReadPlaces(root["tollPlazas"]);
    map.terminals = ReadPlaces(root["terminals"]);
    map.spawnPoints = ReadPlaces(root["spawnPoints"]);
    map.freeRideStart = ReadPlace(root["freeRideStart"]);
    map.villageArea = ReadRect(root["villageArea"]);
    if (auto traffic = root.Find("traffic"))
        map.traffic = ReadCityTraffic(*traffic, map.size * 0.5f);
    return map;
}

const CityMap& CityMap::First() {
    static const CityMap map = Load(eng::AssetPath("data/city.json"));
    return map;
}

int CityMap::NodeIndex(const std::string& id) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].id == id) return static_cast<int>(i);
    return -1;
}

const CityMap::Place* CityMap::FindPlace(const std::string& id) const {
    for (const auto* list : {&stops, &fuelStations, &tollPlazas, &terminals, &spawnPoints})
        for (const Place& p : *list)
            if (p.id == id) return &p;
    return freeRideStart.id == id ? &freeRideStart : nullptr;
}

int CityMap::JunctionCount() const {
    std::vector<int> degree(nodes.size(), 0);
    for (const Road& r : roads) {
        ++degree[static_cast<size_t>(r.from)];
        ++degree[static_cast<size_t>(r.to)];
    }
    return static_cast<int>(
        std::count_if(degree.begin(), degree.end(), [](int d) { return d >= 3; }));
}

bool CityMap::InVillage(eng::Vec2 p) const {
    return p.x >= villageArea.x && p.x <= villageArea.z && p.y >= villageArea.y &&
           p.y <= villageArea.w;
}

bool CityMap::RiverSpan(float& west, float& east) const {
    for (const Water& w : water) {
        if (w.kind != "river") continue;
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
