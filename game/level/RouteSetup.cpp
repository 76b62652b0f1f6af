#include "game/level/RouteSetup.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BusSelection.h"
#include "game/level/GameManager.h"
#include "game/level/GameplayContext.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/level/RouteData.h"
#include "game/level/RouteGuidance.h"
#include "game/level/StopCutSceneSetup.h"

void BuildRoute(GameplayContext& context) {
    eng::Scene& scene = context.scene;
    eng::GameObject* bus = context.bus;
    const LevelUi& ui = context.ui;
    auto* route = scene.CreateObject("Route Controller")->AddComponent<LevelsManager>();
    context.route = route;
    // It wakes with the scene but only starts when the start button enables it.
    route->SetEnabled(false);
    route->player = bus ? bus->transform() : nullptr;
    route->busRb = bus ? bus->GetComponent<eng::Rigidbody>() : nullptr;
    route->navigationRoot = scene.CreateObject("Navigation Root")->transform();
    route->doorButton = ui.doorButton;
    route->timerText = ui.timerText;
    route->elementContainer = ui.drivingControls;
    route->pathRenderer =
        context.pathRenderer ? context.pathRenderer->GetComponent<PathRenderer>() : nullptr;
    // The chosen bus's front door, ahead of its origin: passengers walk to it.
    const BusData& chosen = eng::DataAssets::Get<BusSelection>().Selected();
    const float door = chosen.body.length / 2 - 1.3f;
    BuildLevelObjects(scene, context.levels, context.map, CareerRoutes(), *route, door);
    BuildStopCutScene(scene, *route, bus, door);
    BuildRouteGuidance(scene, *route, route->pathRenderer.Get());
    // Level 4's passengers walk off to the drop-off points the level controller names itself.
    if (ui.manager && route->levels.size() > 4)
        if (eng::Transform* points =
                route->levels[4]->transform()->Find("Drop-off Stop/RandomWayPoints_BusStop2"))
            ui.manager->RandomWayPoints_BusStop2 = points;
}
