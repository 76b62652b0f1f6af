#include "game/scenes/RouteSetup.h"

#include <random>

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/bus/BusSpawnManager.h"
#include "game/level/TicketScreen.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelScreens.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/scenes/LevelObjects.h"
#include "game/scenes/RouteData.h"
#include "game/scenes/StopCutSceneSetup.h"
#include "game/menu/BusSelection.h"
#include "engine/core/DataAssets.h"

namespace {

/// Packed snow with darker ruts: alpha 0 shows the snow itself, alpha 1 lets the asphalt's own
/// colour through, so the markings stay faintly visible.
std::shared_ptr<eng::Texture> SnowRoadTexture() {
    const int n = 64;
    std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grain(0, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            const int g = grain(rng);
            const uint8_t shade = static_cast<uint8_t>(225 + g % 30);
            p[0] = shade;
            p[1] = static_cast<uint8_t>(std::min(255, shade + 6));
            p[2] = static_cast<uint8_t>(std::min(255, shade + 14));
            p[3] = g < 40 ? 255 : 0;
        }
    return eng::Texture::FromRGBA(n, n, px.data());
}

/// The material every road strip of the city shares (its districts all point at one).
std::shared_ptr<eng::Material> RoadMaterial(eng::Scene& scene) {
    eng::GameObject* city = scene.Find("City");
    eng::Transform* roads = city ? city->transform()->Find("road") : nullptr;
    if (!roads || roads->childCount() == 0) return nullptr;
    auto* r = roads->GetChild(0)->gameObject()->GetComponent<eng::MeshRenderer>();
    return r ? r->material : nullptr;
}

void BuildStartScreen(eng::Scene& scene, const LevelUi& ui, LevelsManager* route, eng::GameObject* bus) {
    eng::GameObject* go = scene.CreateObject("Ticket Screen");
    auto* ticket = go->AddComponent<TicketScreen>();
    ticket->ticketSellingCanvas = ui.startScreen;
    ticket->BTNstartLevel = ui.startButton;
    ticket->levelText = ui.startLevelText;
    ticket->levelManager = route;
    if (bus) {
        ticket->rb = bus->GetComponent<eng::Rigidbody>();
        ticket->busController = bus->GetComponent<pkg::vehicle::VehicleController>();
    }
    if (auto* spawner = scene.FindObjectOfType<BusSpawnManager>(true)) {
        // The start button (or free ride's set-up) creates the body now, not the scene's waking.
        spawner->spawnOnAwake = false;
        ticket->spawnManager = spawner;
    }
    if (eng::GameObject* cam = scene.FindWithTag("MainCamera")) ticket->chaseCamera = cam->GetComponent<pkg::vehicle::ChaseCamera>();
    eng::GameObject* freeStart = scene.CreateObject("Free Ride Start");
    const CityMap::Place& start = CityMap::First().freeRideStart;
    freeStart->transform()->SetPositionAndRotation(start.position, eng::math::Euler(0, start.heading, 0));
    ticket->freeModePosition = freeStart->transform();
    ticket->roadMaterial = RoadMaterial(scene);
    ticket->snowRoadTexture = SnowRoadTexture();
    eng::Ref<TicketScreen> ref(ticket);
    if (ui.startButton)
        ui.startButton->onClick.AddPersistentListener([ref] {
            if (auto* t = ref.Get()) {
                t->BTNStartLevel();
                // Nothing else hides the start screen once the level runs.
                if (t->ticketSellingCanvas) t->ticketSellingCanvas->SetActive(false);
            }
        });
}

}  // namespace

void BuildRoute(eng::Scene& scene, eng::GameObject* levels, eng::GameObject* pathRenderer, const LevelUi& ui,
                eng::GameObject* bus) {
    eng::GameObject* go = scene.CreateObject("Route Controller");
    auto* route = go->AddComponent<LevelsManager>();
    // It wakes with the scene but only starts when the start button enables it.
    route->SetEnabled(false);
    route->player = bus ? bus->transform() : nullptr;
    route->busRb = bus ? bus->GetComponent<eng::Rigidbody>() : nullptr;
    route->navigationRoot = scene.CreateObject("Navigation Root")->transform();
    route->doorButton = ui.doorButton;
    route->timerText = ui.timerText;
    route->elementContainer = ui.drivingControls;
    route->pathRenderer = pathRenderer ? pathRenderer->GetComponent<PathRenderer>() : nullptr;
    // The chosen bus's front door, ahead of its origin: passengers walk to it.
    const BusData& chosen = eng::DataAssets::Get<BusSelection>().Selected();
    const float door = chosen.body.length / 2 - 1.3f;
    BuildLevelObjects(scene, levels, CityMap::First(), CareerRoutes(), *route, door);
    BuildStopCutScene(scene, *route, bus, door);
    BuildStartScreen(scene, ui, route, bus);
    // Level 4's passengers walk off to the drop-off points the level controller names itself.
    if (ui.manager && route->levels.size() > 4)
        if (eng::Transform* points = route->levels[4]->transform()->Find("Drop-off Stop/RandomWayPoints_BusStop2"))
            ui.manager->RandomWayPoints_BusStop2 = points;
}
