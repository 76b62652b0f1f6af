/*
 * Turns the route list of a data file into checked route records and stops at the first entry that
 * breaks a rule. Each stop id passes through StopId, so the gameplay scene builder gets ids that
 * exist on the map passed in. LoadRoutes does the reading and checking, and CareerRoutes keeps one
 * result for the whole process.
 */
#include "game/level/RouteData.h"

#include <algorithm>

#include "engine/data/DataFile.h"
#include "game/core/LevelDataContainer.h"

namespace {

// Having a place with this id is not enough: a terminal is a place too, so the id must also be in
// the map's list of stops.
std::string StopId(const eng::DataNode& n, const CityMap& map) {
    const std::string id = n.String();
    const CityMap::Place* p = map.FindPlace(id);
    if (!p ||
        std::none_of(map.stops.begin(), map.stops.end(), [&](const auto& s) { return s.id == id; }))
        n.Fail("the id of a stop of the city map");
    return id;
}

}  // namespace

std::vector<RouteDesign> LoadRoutes(const std::string& path, const CityMap& map) {
    const eng::DataNode root = eng::DataNode::Load(path);
    std::vector<RouteDesign> out;
    const eng::DataNode list = root["routes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const eng::DataNode n = list.At(i);
        RouteDesign r;
        // The range is a single value, so the entries must stand in level order: entry 3 has to
        // say level 3.
        r.level = n["level"].IntIn(static_cast<int>(i), static_cast<int>(i));
        const eng::DataNode spawn = n["spawnPoint"];
        r.spawnPoint.id = "spawn_level_" + std::to_string(i);
        r.spawnPoint.position = spawn["position"].Vector3();
        if (!map.Contains(r.spawnPoint.position))
            spawn["position"].Fail("a position inside the map");
        r.spawnPoint.heading = spawn["heading"].FloatIn(-360, 360);
        for (const auto& s : n["pickUpStops"].Elements()) r.pickUpStops.push_back(StopId(s, map));
        r.dropOffStop = StopId(n["dropOffStop"], map);
        // Sorting a copy puts equal ids side by side and leaves pickUpStops in driving order. The
        // drop-off is included: pick-ups A, B with drop-off A sort to A, A, B and fail.
        std::vector<std::string> all = r.pickUpStops;
        all.push_back(r.dropOffStop);
        std::sort(all.begin(), all.end());
        if (std::adjacent_find(all.begin(), all.end()) != all.end())
            n["pickUpStops"].Fail("each stop once per route");
        r.passengersPerGroup = n["passengersPerGroup"].IntIn(2, 8);
        r.IsTerminalPresent = n["IsTerminalPresent"].Bool();
        r.SkipFirstStop = n["SkipFirstStop"].Bool();
        r.SkipLastStop = n["SkipLastStop"].Bool();
        if (!r.SkipFirstStop && r.pickUpStops.empty())
            n["pickUpStops"].Fail("at least one stop unless SkipFirstStop");
        // A missing key and an explicit null both mean no terminal, while an id of the other kind
        // of terminal is an error.
        auto optional = [&](const char* key, const char* kind) -> std::optional<std::string> {
            auto v = n.Find(key);
            if (!v || v->IsNull()) return std::nullopt;
            const std::string id = v->String();
            const CityMap::Place* p = map.FindPlace(id);
            if (!p || p->kind != kind)
                v->Fail(std::string("the id of a ") + kind + " terminal, or null");
            return id;
        };
        r.plannedPickupTerminal = optional("plannedPickupTerminal", "pickup");
        r.plannedDepartureTerminal = optional("plannedDepartureTerminal", "departure");
        if (auto minutes = n.Find("estimatedMinutes"))
            r.estimatedMinutes = minutes->FloatIn(0, 600);
        out.push_back(std::move(r));
    }
    // Every career level needs its route: a level without one could never end.
    if (out.size() != kCareerLevelCount)
        list.Fail(std::to_string(kCareerLevelCount) + " routes, one per level, found " +
                  std::to_string(out.size()));
    return out;
}

const std::vector<RouteDesign>& CareerRoutes() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const std::vector<RouteDesign> routes =
        LoadRoutes(eng::AssetPath("data/routes.json"), CityMap::First());
    return routes;
}
