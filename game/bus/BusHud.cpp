/*
 * Builds the driving controls under the scene's "HUD" object and keeps them in step with the bus.
 * BuildBusHud lays out the touch area, the switch column, the horn and the dashboard, copying the
 * camera and vehicle out of the BusSpawnManager as it goes, so the manager needs both set before
 * the call. After that the components work by themselves: HudToggle turns a key press into its
 * button's click and colours the face from the manager's state, while BusDashboard reads the
 * vehicle controller every frame.
 */
#include "game/bus/BusHud.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/audio/SoundsData.h"
#include "game/bus/BusHorn.h"
#include "game/bus/BusSpawnManager.h"
#include "game/bus/FixedTouchField.h"
#include "packages/vehicle/VehicleController.h"

namespace {

using Handler = void (BusSpawnManager::*)();
using State = bool (*)(const BusSpawnManager&);
using Style = eng::Theme::TextStyle;

// Judged by the first front light's object being active; with no such light the switch reads as
// off.
bool LightsOn(const BusSpawnManager& m) {
    return m.frontLight1 && m.frontLight1->gameObject()->activeSelf();
}
// Hazards take precedence: while they are on, both side switches read as off and just the hazard
// button is lit. Otherwise the switch follows the lamp's enabled flag, and a missing lamp counts
// as off.
bool SideOn(const IndicatorLight& side, const BusSpawnManager& m) {
    return !m._isDoubleIndicatorOn && side.Light && side.Light->enabled();
}
bool LeftOn(const BusSpawnManager& m) {
    return SideOn(m._leftIndicator, m);
}
bool RightOn(const BusSpawnManager& m) {
    return SideOn(m._rightIndicator, m);
}
bool HazardOn(const BusSpawnManager& m) {
    return m._isDoubleIndicatorOn;
}
bool FirstPersonOn(const BusSpawnManager& m) {
    return m.UsingFirstPersonCam;
}

// One row of the switch column. `handler` is the manager method a click runs and `state` tells
// whether the button is drawn lit; both take the manager at call time, so the table itself holds
// no object.
struct HudButton {
    const char* name;
    const char* icon;
    const char* tip;
    eng::KeyCode key;
    Handler handler;
    State state;
};

// Row order is the order on screen, top to bottom. BuildButtons and the column's height both take
// the row count from this array, so a new switch needs just a new row.
const HudButton kButtons[] = {
    {"Head Lights Button", "highlight", "Head lights  [F]", eng::KeyCode::F,
     &BusSpawnManager::BTNToggleHeadLights, &LightsOn},
    {"Left Indicator Button", "arrow_back", "Left indicator  [Q]", eng::KeyCode::Q,
     &BusSpawnManager::BTNToggleONIndicatorleft, &LeftOn},
    {"Right Indicator Button", "arrow_forward", "Right indicator  [E]", eng::KeyCode::E,
     &BusSpawnManager::BTNToggleONIndicatorRight, &RightOn},
    {"Hazard Lights Button", "warning", "Hazard lights  [X]", eng::KeyCode::X,
     &BusSpawnManager::ToggleHazardLights, &HazardOn},
    {"First Person Button", "videocam", "Driver's view  [C]", eng::KeyCode::C,
     &BusSpawnManager::BTNToggleHands, &FirstPersonOn},
};

eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

/// A dark rounded label to the left of a button, shown while the pointer is over it.
eng::GameObject* Tooltip(eng::Transform* button, const char* text) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* tip =
        t.MakePanel(button, "Tooltip", {330, 64}, eng::Vec4(0.07f, 0.09f, 0.15f, 0.9f), 20);
    // Measured from the button's left edge: the label starts 350 to the left and is 330 wide,
    // which leaves a gap of 20 before the button.
    Rt(tip)->Place({0, 0.5f}, {-350, 0}, {330, 64});
    eng::Text* label = t.MakeLabel(tip->transform(), "Tooltip Text", text, Style::Caption);
    Rt(label->gameObject())->Stretch(12, 0, 12, 0);
    label->color = t.palette.textLight;
    label->raycastTarget = false;
    // Starts hidden; HudToggle::Update shows and hides it from then on.
    tip->SetActive(false);
    return tip;
}

/// The button's face, tooltip and key (its face keeps the button's colour until `onColor` and
/// `isOn` say otherwise).
HudToggle* AddToggle(eng::Button* button, const char* tip, eng::KeyCode key) {
    auto* toggle = button->gameObject()->AddComponent<HudToggle>();
    toggle->button = button;
    // The cast gives null when the button's graphic is not an Image, and HudToggle::Update then
    // skips the colouring.
    toggle->face = dynamic_cast<eng::Image*>(button->targetGraphic.Get());
    toggle->offColor = toggle->onColor = eng::Theme::Get().palette.primary;
    toggle->tooltip = Tooltip(button->transform(), tip);
    toggle->key = key;
    return toggle;
}

void BuildButtons(BusSpawnManager& manager, eng::GameObject* column) {
    const eng::Theme& theme = eng::Theme::Get();
    const auto& p = theme.palette;
    const float size = 104, gap = 18;
    // The callbacks outlive this function, so they hold a Ref and test it on each use: when it is
    // null, a click does nothing and the lamp reads as off.
    eng::Ref<BusSpawnManager> ref(&manager);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const HudButton& b = kButtons[i];
        eng::Button* button = theme.MakeIconButton(column->transform(), b.name, b.icon, p.primary,
                                                   p.primaryDark, size);
        // Each row sits one button plus one gap lower: row 0 at 0, row 1 at -122, row 4 at -488.
        Rt(button->gameObject())
            ->Place({0.5f, 1}, {0, -(size + gap) * static_cast<float>(i)}, {size, size});
        const Handler handler = b.handler;
        // Keyboard presses arrive here as well, because HudToggle::Update invokes the same
        // onClick.
        button->onClick.AddPersistentListener([ref, handler] {
            if (BusSpawnManager* m = ref.Get()) (m->*handler)();
        });
        HudToggle* toggle = AddToggle(button, b.tip, b.key);
        // Lit like a lamp on the dashboard: amber is "on" for every switch.
        toggle->onColor = p.accent;
        const State state = b.state;
        toggle->isOn = [ref, state] { return ref && state(*ref.Get()); };
    }
}

/// The horn: a round button above the brake pedal, in reach of the same thumb, pressed by H too.
void BuildHorn(eng::GameObject* hud) {
    // The pedal's middle is 385 from the right edge. Placement goes by the button's own right
    // edge, so half its size comes off: 385 - 52 = 333. A bottom of 274 leaves 24 above the
    // pedal's top at 250.
    const eng::Theme& theme = eng::Theme::Get();
    const auto& p = theme.palette;
    const float size = 104;
    eng::Button* button = theme.MakeIconButton(hud->transform(), "Horn Button", "campaign",
                                               p.primary, p.primaryDark, size);
    // The brake pedal spans 270..500 from the right edge and 40..250 from the bottom.
    Rt(button->gameObject())->Place({1, 0}, {-(385 - size / 2), 274}, {size, size});
    // BusHorn sits on the button's own object. Clicks and the H key reach it through onClick,
    // while its Update polls the game controller separately.
    auto* horn = button->gameObject()->AddComponent<BusHorn>();
    horn->hornClip = eng::DataAssets::Get<SoundsData>()._trafficSoundData.BusHornClip;
    eng::Ref<BusHorn> ref(horn);
    button->onClick.AddPersistentListener([ref] {
        if (BusHorn* h = ref.Get()) h->BTNHorn();
    });
    AddToggle(button, "Horn  [H]", eng::KeyCode::H);  // never lit: a horn is never left on
}

eng::GameObject* BuildDashboard(eng::GameObject* hud, BusSpawnManager& manager) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel = t.MakePanel(hud->transform(), "Dashboard", {390, 200}, p.panel, 36);
    Rt(panel)->Place({0, 0}, {40, 40}, {390, 200});
    auto* dash = panel->AddComponent<BusDashboard>();
    // Taken once, at build time. While this is null BusDashboard::Update leaves the texts as
    // built, "0" and "N".
    dash->vehicle = manager._vehicleController;
    // Right-aligned in a box that ends at x = 170, with the unit starting at 178, so the number
    // grows leftwards from one digit to three and "km/h" stays put.
    eng::Text* speed = t.MakeLabel(panel->transform(), "Speed Text", "0", Style::Number,
                                   eng::TextAnchor::MiddleRight);
    speed->fontSize = 84;
    Rt(speed->gameObject())->Place({0, 1}, {20, -14}, {150, 100});
    eng::Text* unit = t.MakeLabel(panel->transform(), "Speed Unit", "km/h", Style::Caption,
                                  eng::TextAnchor::MiddleLeft);
    Rt(unit->gameObject())->Place({0, 1}, {178, -52}, {90, 50});
    eng::GameObject* gearBox = t.MakePanel(panel->transform(), "Gear", {84, 84}, p.primary, 20);
    Rt(gearBox)->Place({1, 1}, {-22, -22}, {84, 84});
    eng::Text* gear = t.MakeLabel(gearBox->transform(), "Gear Text", "N", Style::Button);
    gear->fontSize = 52;
    Rt(gear->gameObject())->Stretch();
    // Steering: a knob that slides along a track, centred when the wheels point straight.
    eng::GameObject* track =
        t.MakePanel(panel->transform(), "Steering Track", {250, 22}, p.track, 11);
    Rt(track)->Place({0.5f, 0}, {0, 34}, {250, 22});
    // Anchored to the middle of the track, so an x offset of 0 means straight ahead. A knob 30
    // wide stays within the 250 track for offsets up to (250 - 30) / 2 = 110 either way;
    // BusDashboard's steerTravel sets how far it really goes.
    eng::GameObject* knob =
        t.MakePanel(track->transform(), "Steering Knob", {30, 40}, p.primary, 12);
    Rt(knob)->Place({0.5f, 0.5f}, {0, 0}, {30, 40});
    eng::Text* caption =
        t.MakeLabel(panel->transform(), "Steering Caption", "steering", Style::Caption);
    caption->fontSize = 22;
    Rt(caption->gameObject())->Place({0.5f, 0}, {0, 62}, {200, 30});
    dash->speedText = speed;
    dash->gearText = gear;
    dash->steerKnob = Rt(knob);
    return panel;
}

}  // namespace

void HudToggle::Update() {
    // Asked afresh each frame instead of being flipped on click, so the face is also right when
    // something other than this button changes the state.
    const bool lit = on();
    if (eng::Image* img = face.Get()) img->color = lit ? onColor : offColor;
    eng::Button* b = button.Get();
    if (eng::GameObject* tip = tooltip.Get()) tip->SetActive(b && b->isHovered());
    // Going through onClick gives the key exactly the click's effect. Invoke is called directly
    // here, so the IsInteractable test is what keeps the key from working a disabled button.
    if (b && key != eng::KeyCode::None && eng::Input::GetKeyDown(key) && b->IsInteractable())
        b->onClick.Invoke();
}

// The order of the tests matters. Reverse wins even when the bus stands still or can't be
// controlled. Next comes "N", for a bus without control at any speed, or one below 1 km/h with no
// throttle. So 0.4 km/h without throttle gives "N", the same speed with throttle gives "D", and
// coasting at 5 km/h stays "D".
std::string BusDashboard::GearLetter(const pkg::vehicle::VehicleController& vc) {
    if (vc.direction() == pkg::vehicle::DriveDirection::Reverse) return "R";
    const bool standing = std::fabs(vc.speedKmh()) < 1.0f && vc.throttleInput() <= 0.0f;
    if (!vc.canControl || standing) return "N";
    return "D";
}

void BusDashboard::Update() {
    const pkg::vehicle::VehicleController* vc = vehicle.Get();
    if (!vc) return;
    if (eng::Text* s = speedText.Get()) {
        // Shows the size of the speed, rounded, never its sign: -7.6 km/h in reverse reads "8".
        // Sixteen characters hold any 32-bit integer with its terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d",
                      static_cast<int>(std::lround(std::fabs(vc->speedKmh()))));
        s->text = text;
    }
    if (eng::Text* g = gearText.Get()) g->text = GearLetter(*vc);
    if (eng::RectTransform* k = steerKnob.Get())
        k->anchoredPosition.x = vc->steerInput() * steerTravel;
}

eng::GameObject* BuildBusHud(eng::Scene& scene, BusSpawnManager& manager) {
    // Everything hangs from this object; without it nothing is built, the manager is left
    // untouched and the caller gets null.
    eng::GameObject* hud = scene.Find("HUD", true);
    if (!hud) return nullptr;
    // The touch area goes to the back so it never covers another HUD control.
    eng::GameObject* touch = eng::CreateUiObject(scene, "Touch Screen", hud->transform());
    Rt(touch)->Stretch();
    touch->transform()->SetAsFirstSibling();
    manager._touchScreen = touch;
    // Dragging on it looks round the bus (the mouse on a desktop, a finger on a touch screen).
    auto* area = touch->AddComponent<eng::Image>();
    // Zero alpha keeps the full-screen area invisible while still giving it a graphic.
    area->color = eng::Vec4(0, 0, 0, 0);
    auto* look = touch->AddComponent<TouchLook>();
    // TouchLook takes its drags from the field on this same object and gets the manager's chase
    // camera as it stands now.
    look->field = touch->AddComponent<FixedTouchField>();
    look->chaseCamera = manager._chaseCamera;

    eng::GameObject* column = eng::CreateUiObject(scene, "Bus Controls", hud->transform());
    // Repeats the button size and gap from BuildButtons, 122 a row and 610 for five rows, so
    // change the numbers in both places together.
    const float height = (104 + 18) * static_cast<float>(std::size(kButtons));
    // Down the right edge, under the cash pill: the left edge holds the pause button and the map.
    Rt(column)->Place({1, 1}, {-60, -170}, {104, height});
    BuildButtons(manager, column);
    BuildHorn(hud);
    BuildDashboard(hud, manager);
    return column;
}
