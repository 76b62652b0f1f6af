#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "game/city/CityTraffic.h"

/// The city as designers describe it in assets/data/city.json: a road graph, blocks, buildings,
/// water, and the places the levels use (stops, stations, terminals, toll plazas, spawn points).
/// Positions are metres: x east, z north, y up.
struct CityMap {
    struct Node {
        std::string id;
        eng::Vec2 position;  // x, z
        bool trafficLight = false;
    };
    enum class RoadKind { Avenue, Street, Highway, Village };
    struct Road {
        int from = 0, to = 0;  // node indices
        RoadKind kind = RoadKind::Street;
        float width = 10;
        int lanes = 2;
        bool bridge = false;
    };
    struct Building {
        std::string kind;
        eng::Vec2 center, size;
        float height = 10, rotation = 0;  // rotation in degrees about +Y
        eng::Vec3 color{1, 1, 1};
    };
    /// A named place beside a road, facing along it.
    struct Place {
        std::string id;
        eng::Vec3 position;
        float heading = 0;  // degrees about +Y from +Z
        std::string kind;
        eng::Vec2 size{0, 0};
    };
    struct Water {
        std::string kind;
        std::vector<eng::Vec2> polygon;
    };
    struct Block {
        std::string kind;
        eng::Vec4 rect;  // x0, z0, x1, z1
    };

    eng::Vec2 size{1500, 1500};
    float waterLevel = -1.5f;
    float sidewalk = 3;
    std::vector<Node> nodes;
    std::vector<Road> roads;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<eng::Vec2> trees, lamps;
    std::vector<Water> water;
    std::vector<Place> stops, fuelStations, tollPlazas, terminals, spawnPoints;
    Place freeRideStart;
    eng::Vec4 villageArea{0, 0, 0, 0};
    /// Lane and sidewalk loops and traffic-free zones (empty when the file has no "traffic").
    CityTraffic traffic;

    /// Reads and checks a map file; throws eng::DataError naming the file and field.
    static CityMap Load(const std::string& path);
    /// The shipped map (assets/data/city.json), read once per process.
    static const CityMap& First();

    int NodeIndex(const std::string& id) const;
    /// True for a point on the map (x, z within its size plus a margin, y within -100..500).
    bool Contains(eng::Vec3 p) const;
    const Place* FindPlace(const std::string& id) const;
    eng::Vec2 NodePosition(int index) const { return nodes[static_cast<size_t>(index)].position; }
    /// Number of nodes where three or more roads meet.
    int JunctionCount() const;
    bool InVillage(eng::Vec2 p) const;
    /// West and east x of the river (the first water area of kind "river"); false without one.
    bool RiverSpan(float& west, float& east) const;
};
