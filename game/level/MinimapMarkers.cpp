/*
 * Attaches minimap markers in two ways. Route stops carry the marker on their own object, so it
 * shares the stop's activity, while terminals and fuel stations are plain map data and get new
 * marker objects under one root. Stops must already be in the route's level list when this runs.
 */
#include "game/level/MinimapMarkers.h"

#include "engine/core/Scene.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/AllLevels.h"
#include "game/level/BusStops.h"
#include "game/level/GameplayContext.h"
#include "game/level/LevelsManager.h"
#include "packages/minimap/NavigationMarker.h"

namespace {

using pkg::minimap::NavigationMarker;

NavigationMarker* Mark(eng::GameObject* go, const char* icon, eng::Vec4 color, int order) {
    auto* m = go->AddComponent<NavigationMarker>();
    m->icon = icon;
    m->color = color;
    m->order = order;
    return m;
}

// Each place yields its own object, named from its id and set at its position, with order 0 where
// stops use 2.
void MarkPlaces(eng::Scene& scene, eng::GameObject* root, const std::vector<CityMap::Place>& places,
                const char* icon, eng::Vec4 color) {
    for (const CityMap::Place& p : places) {
        eng::GameObject* go = scene.CreateObject(p.id + " Marker", root->transform());
        go->transform()->SetPosition(p.position);
        Mark(go, icon, color, 0);
    }
}

}  // namespace

void BuildMinimapMarkers(GameplayContext& context) {
    const eng::Theme::Palette& palette = eng::Theme::Get().palette;
    // A context without a route only loses the stop markers; the map's places are still marked.
    if (LevelsManager* route = context.route)
        for (AllLevels& level : route->allLevels) {
            for (auto& stop : level.busStops1)
                if (stop) Mark(stop->gameObject(), "place", palette.accent, 2);
            if (level.busStops2) Mark(level.busStops2->gameObject(), "flag", palette.success, 2);
        }
    eng::GameObject* root = context.scene.CreateObject("Minimap Markers");
    MarkPlaces(context.scene, root, context.map.terminals, "directions_bus", palette.primary);
    MarkPlaces(context.scene, root, context.map.fuelStations, "local_gas_station",
               eng::Vec4(0.95f, 0.45f, 0.15f, 1));
}
