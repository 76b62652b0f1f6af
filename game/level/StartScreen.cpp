#include "game/level/StartScreen.h"

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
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
#include "game/level/SnowRoad.h"
#include "game/level/TicketScreen.h"
#include "game/road/FuelManager.h"
#include "game/road/LevelLogics.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

using Style = eng::Theme::TextStyle;

/// What the player sees of the start screen.
struct StartPanel {
    eng::GameObject* screen = nullptr;
    eng::Text* levelText = nullptr;
    eng::Button* startButton = nullptr;
};

struct ControlLine {
    const char* keys;
    const char* action;
};

// The keys the game answers to, the way a player reads them. The mouse works the on-screen
// controls as a finger does.
const ControlLine kKeyControls[] = {
    {"W A S D / arrows", "drive and steer"},
    {"S / down, standing", "reverse"},
    {"Space", "handbrake"},
    {"F", "head lights"},
    {"Q / E", "indicators"},
    {"X / H", "hazard lights / horn"},
    {"C", "driver's view"},
    {"Esc", "pause"},
    {"Pad RT / LT", "gas and brake"},
    {"Pad stick / A / Y", "steer / handbrake / horn"},
    {"Mouse", "the on-screen controls"},
};

/// On a touch screen: the on-screen controls of the touch mode in the vehicle settings.
std::vector<ControlLine> TouchControlLines(pkg::vehicle::TouchInputMode mode) {
    using pkg::vehicle::TouchInputMode;
    std::vector<ControlLine> lines{{"GAS, lower right", "hold to drive"},
                                   {"BRAKE, standing", "hold to brake, then reverse"}};
    switch (mode) {
        case TouchInputMode::Buttons:
            lines.push_back({"Arrows, lower left", "hold to steer left or right"});
            break;
        case TouchInputMode::SteeringWheel:
            lines.push_back({"Wheel, lower left", "turn it with a finger to steer"});
            break;
        case TouchInputMode::Tilt:
            lines.push_back({"Tilt the device", "steer left or right"});
            break;
    }
    lines.insert(lines.end(), {{"Right edge", "lights, indicators, hazards"},
                               {"Camera button", "driver's view"},
                               {"Over the brake", "horn"},
                               {"Door buttons, top", "front and rear doors"},
                               {"Pause, top left", "pause"}});
    return lines;
}

/// The keys on a desktop; the touch mode's controls on a touch screen.
std::vector<ControlLine> ControlLines() {
    if (eng::Input::deviceType() == eng::DeviceType::Handheld)
        return TouchControlLines(pkg::vehicle::VehicleSettings::Get().touchInputMode);
    return {std::begin(kKeyControls), std::end(kKeyControls)};
}

/// The controls card on the right half of the start panel.
void BuildControls(eng::Transform* panel) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* card = t.MakePanel(panel, "Controls Card", {700, 540}, t.palette.panelAlt, 30);
    eng::RectTransform::Of(card)->Place({1, 1}, {-40, -160}, {700, 540});
    eng::Text* title = t.MakeLabel(card->transform(), "Controls Title", "CONTROLS", Style::Heading);
    eng::RectTransform::Of(title->gameObject())->Place({0.5f, 1}, {0, -14}, {640, 60});
    const std::vector<ControlLine> lines = ControlLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = -82.0f - 41.0f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        eng::Text* keys = t.MakeLabel(card->transform(), "Control Keys " + n, lines[i].keys,
                                      Style::Body, eng::TextAnchor::MiddleLeft);
        keys->fontSize = 28;
        keys->color = t.palette.primary;
        eng::RectTransform::Of(keys->gameObject())->Place({0, 1}, {28, y}, {270, 44});
        eng::Text* action = t.MakeLabel(card->transform(), "Control Action " + n, lines[i].action,
                                        Style::Body, eng::TextAnchor::MiddleLeft);
        action->fontSize = 28;
        eng::RectTransform::Of(action->gameObject())->Place({0, 1}, {300, y}, {390, 44});
    }
}

/// What to do on this level, in one breath.
std::string RouteHint(const GameplayContext& context) {
    const LevelsManager* route = context.route;
    const int level = context.choice.level;
    if (!route || level < 0 || level >= static_cast<int>(route->allLevels.size())) return "";
    const size_t stops = route->allLevels[static_cast<size_t>(level)].busStops1.size();
    std::string text = stops == 0 ? std::string("Drive to the last stop")
                                  : "Pick up passengers at " + std::to_string(stops) +
                                        (stops == 1 ? " stop" : " stops") +
                                        ", then drop them at the last stop";
    return text + ". Follow the blue line and pull up in the yellow bay beside each shelter.";
}

StartPanel BuildPanel(eng::Scene& s, const std::string& hintText) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* canvas = t.MakeCanvas(s, "Start Canvas", 20);
    eng::GameObject* screen = eng::CreateUiObject(s, "Start Screen", canvas->transform());
    eng::RectTransform::Of(screen)->Stretch();
    t.MakeBackdrop(screen->transform(), "Start Backdrop");
    eng::GameObject* panel =
        t.MakePanel(screen->transform(), "Start Panel", {1540, 760}, p.panel, 48);
    t.MakeHeader(panel, "YOUR ROUTE", p.primary, 130);
    eng::Text* level =
        t.MakeLabel(panel->transform(), "Start Level Text", "LVL 01/20", Style::Title);
    eng::RectTransform::Of(level->gameObject())->Place({0, 1}, {40, -190}, {720, 130});
    level->color = p.primary;  // the title style is light, for dark bands
    eng::Text* hint = t.MakeLabel(
        panel->transform(), "Start Hint",
        hintText.empty() ? "Pick up the passengers and drive them safely." : hintText, Style::Body);
    eng::RectTransform::Of(hint->gameObject())->Place({0, 1}, {60, -330}, {680, 220});
    hint->wrap = true;
    eng::Button* start = t.MakeTextButton(panel->transform(), "Start Button", "START", p.success,
                                          p.successDark, {420, 130});
    eng::RectTransform::Of(start->gameObject())->Place({0, 0}, {190, 60}, {420, 130});
    BuildControls(panel->transform());
    screen->SetActive(false);
    return {screen, level, start};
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
    // Road texture coordinates are metres; the snow's drifts want several metres a repeat.
    if (ticket.roadMaterial)
        ticket.roadMaterial->mainTextureScale = eng::Vec2(1.0f / kSnowTileMetres);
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

/// Free ride switches fuel on at once; the start button gives level index 11 its smaller tank.
void WireFuel(TicketScreen& ticket, FuelManager* fuel) {
    if (!fuel) return;
    ticket.fuelLogic = fuel;
    eng::Ref<FuelManager> ref(fuel);
    ticket.setStartingFuel = [ref](float amount) {
        if (FuelManager* f = ref.Get()) f->SetStartingFuel(amount);
    };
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
    const StartPanel panel = BuildPanel(scene, RouteHint(context));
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
    // The minimap's one camera draws both the map and the route line, so free ride hides the
    // line itself: hiding the camera would leave the minimap blank.
    ticket->pathRendererCam = scene.Find("Route Line", true);
    // The road's remarks wait for a career start.
    ticket->dialogueManager = scene.Find("Dialogue Manager", true);
    WireRoadLook(scene, *ticket);
    WireFuel(*ticket, context.fuel);
    ticket->tollLogic = scene.FindObjectOfType<LevelLogics>(true);
    ticket->allTollPlazas = scene.Find("All TollPlaza", true);
    WireStartButton(*ticket, panel.startButton);
}
