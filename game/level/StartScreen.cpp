#include "game/level/StartScreen.h"

#include <random>

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/bus/BusSpawnManager.h"
#include "game/city/CityMap.h"
#include "game/level/GameplayContext.h"
#include "game/level/LevelsManager.h"
#include "game/level/TicketScreen.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"

namespace {

using Style = eng::Theme::TextStyle;

/// What the player sees of the start screen.
struct StartPanel {
    eng::GameObject* screen = nullptr;
    eng::Text* levelText = nullptr;
    eng::Button* startButton = nullptr;
};

StartPanel BuildPanel(eng::Scene& s) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* canvas = t.MakeCanvas(s, "Start Canvas", 20);
    eng::GameObject* screen = eng::CreateUiObject(s, "Start Screen", canvas->transform());
    eng::RectTransform::Of(screen)->Stretch();
    t.MakeBackdrop(screen->transform(), "Start Backdrop");
    eng::GameObject* panel =
        t.MakePanel(screen->transform(), "Start Panel", {820, 620}, p.panel, 48);
    t.MakeHeader(panel, "YOUR ROUTE", p.primary, 130);
    eng::Text* level =
        t.MakeLabel(panel->transform(), "Start Level Text", "LVL 01/20", Style::Title);
    eng::RectTransform::Of(level->gameObject())->Place({0.5f, 1}, {0, -250}, {700, 130});
    level->color = p.primary;  // the title style is light, for dark bands
    eng::Text* hint = t.MakeLabel(panel->transform(), "Start Hint",
                                  "Pick up the passengers and drive them safely.", Style::Body);
    eng::RectTransform::Of(hint->gameObject())->Place({0.5f, 1}, {0, -350}, {700, 80});
    eng::Button* start = t.MakeTextButton(panel->transform(), "Start Button", "START", p.success,
                                          p.successDark, {420, 130});
    eng::RectTransform::Of(start->gameObject())->Place({0.5f, 0}, {0, 50}, {420, 130});
    screen->SetActive(false);
    return {screen, level, start};
}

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

void WireRoadLook(eng::Scene& scene, TicketScreen& ticket) {
    ticket.roadMaterial = RoadMaterial(scene);
    // The look the city was built with is the one every level but the snowy first goes back to.
    if (ticket.roadMaterial) ticket.normalRoadTexture = ticket.roadMaterial->mainTexture;
    ticket.snowRoadTexture = SnowRoadTexture();
}

void WireBus(eng::Scene& scene, TicketScreen& ticket, eng::GameObject* bus) {
    if (bus) {
        ticket.rb = bus->GetComponent<eng::Rigidbody>();
        ticket.busController = bus->GetComponent<pkg::vehicle::VehicleController>();
    }
    if (auto* spawner = scene.FindObjectOfType<BusSpawnManager>(true)) {
        // The start button (or free ride's set-up) creates the body now, not the scene's waking.
        spawner->spawnOnAwake = false;
        ticket.spawnManager = spawner;
    }
    if (eng::GameObject* cam = scene.FindWithTag("MainCamera"))
        ticket.chaseCamera = cam->GetComponent<pkg::vehicle::ChaseCamera>();
}

void WireStartButton(TicketScreen& ticket, eng::Button* start) {
    eng::Ref<TicketScreen> ref(&ticket);
    start->onClick.AddPersistentListener([ref] {
        if (auto* t = ref.Get()) {
            t->BTNStartLevel();
            // Nothing else hides the start screen once the level runs.
            if (t->ticketSellingCanvas) t->ticketSellingCanvas->SetActive(false);
        }
    });
}

}  // namespace

void BuildStartScreen(GameplayContext& context) {
    eng::Scene& scene = context.scene;
    const StartPanel panel = BuildPanel(scene);
    auto* ticket = scene.CreateObject("Ticket Screen")->AddComponent<TicketScreen>();
    ticket->ticketSellingCanvas = panel.screen;
    ticket->BTNstartLevel = panel.startButton;
    ticket->levelText = panel.levelText;
    ticket->levelManager = context.route;
    WireBus(scene, *ticket, context.bus);
    eng::GameObject* freeStart = scene.CreateObject("Free Ride Start");
    const CityMap::Place& start = context.map.freeRideStart;
    freeStart->transform()->SetPositionAndRotation(start.position,
                                                   eng::math::Euler(0, start.heading, 0));
    ticket->freeModePosition = freeStart->transform();
    ticket->pathRendererCam = scene.Find("Route Minimap Camera", true);
    WireRoadLook(scene, *ticket);
    WireStartButton(*ticket, panel.startButton);
}
