#pragma once
// A real gameplay scene of one career level (city, road colliders, navigation mesh, player bus,
// route line), headless with physics and navigation, for the route line and autopilot tests.
#include <cstdlib>
#include <string>

#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/city/CityMap.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteData.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/Harness.h"

namespace routetest {

struct Level {
    test::Harness h;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    PathRenderer* line = nullptr;
    eng::GameObject* bus = nullptr;
    pkg::vehicle::VehicleController* car = nullptr;

    eng::Renderer* renderer = nullptr;

    /// `render`: frames are drawn offscreen (small), for tests that look at pictures.
    /// `adverts`: booted with the local advert network and the coordinator, as the app is.
    explicit Level(int level, GameMode mode = GameMode::Career, bool render = false,
                   bool adverts = false) {
        GameBootOptions options{nullptr, eng::AudioOutput::Null, std::nullopt};
        options.adverts = adverts;
        BootGame(h.engine(), options);
        if (render) {
            setenv("LP_NUM_THREADS", "4", 0);
            renderer = &h.engine().AddSystem<eng::Renderer>(
                eng::RenderSettings{eng::RenderSettings::Mode::Offscreen, 480, 270});
        } else {
            // Headless like the game's own runs: the visibility pass still tells the traffic
            // cars whether a camera sees them (unseen, they slide along their loops instead).
            renderer = &h.engine().AddSystem<eng::Renderer>(eng::RenderSettings{});
        }
        StartLevel(h.engine(),
                   mode == GameMode::Career ? LevelChoice::Career(level) : LevelChoice::FreeRide());
        line = h.scene().FindObjectOfType<PathRenderer>(true);
        bus = h.scene().FindWithTag("Player");
        car = bus ? bus->GetComponent<pkg::vehicle::VehicleController>() : nullptr;
    }
    const RouteDesign& route() const {
        return CareerRoutes()[static_cast<size_t>(catalogue.selectedLevel)];
    }
    /// A marker object at a stop of the map, standing in for the stop the route controller
    /// would target.
    eng::Transform* Marker(const std::string& stopId) {
        const CityMap::Place* stop = CityMap::First().FindPlace(stopId);
        eng::Transform* t = nullptr;
        h.Build([&](eng::Scene& s) {
            eng::GameObject* go = s.CreateObject("Target " + stopId);
            go->transform()->SetPosition(stop ? stop->position : eng::Vec3(0));
            t = go->transform();
        });
        return t;
    }
    eng::Vec3 BusPosition() const { return bus->transform()->position(); }
};

inline eng::Vec2 Ground(eng::Vec3 p) {
    return {p.x, p.z};
}
inline float FlatDistance(eng::Vec3 a, eng::Vec3 b) {
    return glm::distance(Ground(a), Ground(b));
}

}  // namespace routetest
