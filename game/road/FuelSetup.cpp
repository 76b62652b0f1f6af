/*
 * Builds everything a scene needs for fuel and connects it to one FuelManager. BuildFuel is the
 * entry point: it places the stations, creates the manager, then passes it to the gauge, panel and
 * payment steps, which store references in it or add listeners to it. The manager has to exist
 * before the panels because they read its refill price and their buttons call its methods. A click
 * reaches the manager through OnClick, and the charge for a paid refill runs later, when the
 * manager raises OnFundsAvailable.
 */
#include "game/road/FuelSetup.h"

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/CashManager.h"
#include "game/road/AdvertNotice.h"
#include "game/road/FuelManager.h"
#include "game/road/FuelStations.h"

namespace {

using eng::Theme;
using eng::Vec2;
using Style = eng::Theme::TextStyle;

// Takes any component, so a Button or Text can be placed directly; the rectangle is the one on the
// object that owns it.
eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

/// The gauge above the dashboard: the fuel logo, the bar and the whole percent.
void BuildGauge(eng::Transform* hud, FuelManager& fuel) {
    const Theme& t = Theme::Get();
    eng::GameObject* gauge = t.MakePanel(hud, "Fuel Gauge", {390, 96}, t.palette.panel, 48);
    Rt(gauge)->Place({0, 0}, {40, 256}, {390, 96});
    // The logo's disc takes the band's colour; the pump glyph sits dark on it.
    eng::GameObject* logo = eng::CreateUiObject(*gauge->scene(), "Fuel Logo", gauge->transform());
    Rt(logo)->Place({0, 0.5f}, {16, 0}, {68, 68});
    auto* logoImage = logo->AddComponent<eng::Image>();
    logoImage->sprite = t.Circle();
    logoImage->color = eng::Vec4(0, 1, 0, 1);
    // The logo is decoration, so it must not catch pointer hits meant for something behind it.
    logoImage->raycastTarget = false;
    eng::Text* glyph = t.MakeIcon(logo->transform(), "Fuel Logo Glyph", "local_gas_station", 48,
                                  t.palette.textDark);
    Rt(glyph)->Stretch();
    eng::Image* bar =
        t.MakeFillBar(gauge->transform(), "Fuel Bar", {180, 34}, eng::Vec4(0, 1, 0, 1), 1);
    // MakeFillBar returns the inner fill image, so position and size go to its parent, which holds
    // the whole bar.
    Rt(bar->transform()->parent()->gameObject())->Place({0, 0.5f}, {92, 0}, {180, 34});
    // With the pivot on the left edge, the offset of 92 is where the bar begins, and it ends at 92
    // + 180 = 272.
    Rt(bar->transform()->parent()->gameObject())->pivot = {0, 0.5f};
    eng::Text* percent = t.MakeLabel(gauge->transform(), "Fuel Text", "100%", Style::Number,
                                     eng::TextAnchor::MiddleRight);
    // The left inset of 280 starts the number 8 units past the end of the bar; with 20 kept free
    // on the right, 390 - 280 - 20 leaves a box 90 wide.
    Rt(percent)->Stretch(280, 0, 20, 0);
    percent->wrap = false;  // "100%" is wider than its box at the number size: never a second line
    // The manager reaches the gauge only through these three references. Until it writes to them,
    // the gauge shows the full tank built here: green, fill 1 and "100%".
    fuel._fuelLogo = logoImage;
    fuel._fuelBar = bar;
    fuel.fuelAmountText = percent;
}

// Carries the parts of one finished panel back to BuildPanels, which copies them into the manager
// and wires the buttons. The close pointer stays null on a panel built as not closable.
struct Panel {
    eng::GameObject* screen = nullptr;
    eng::Button* pay = nullptr;
    eng::Button* advert = nullptr;
    eng::Button* close = nullptr;
    AdvertNotice* notice = nullptr;
};

// Both panels share this layout and differ only in name, texts and close button. The name prefixes
// the child objects, which keeps the two sets apart in the scene. The price is written into the
// button text once, here, while the charge reads fuelRefillCash at the time of payment, so code
// that changes the price later must also rewrite this label.
Panel BuildPanel(eng::Scene& s, eng::Transform* canvas, const char* name, const char* title,
                 const char* message, int price, bool closable) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    Panel out;
    out.screen = eng::CreateUiObject(s, name, canvas);
    Rt(out.screen)->Stretch();
    t.MakeBackdrop(out.screen->transform(), std::string(name) + " Backdrop");
    eng::GameObject* panel =
        t.MakePanel(out.screen->transform(), std::string(name) + " Panel", {900, 560}, p.panel, 48);
    t.MakeHeader(panel, title, p.accent, 130);
    eng::Text* note =
        t.MakeLabel(panel->transform(), std::string(name) + " Text", message, Style::Body);
    Rt(note)->Place({0.5f, 1}, {0, -220}, {780, 110});
    note->wrap = true;
    out.pay = t.MakeTextButton(panel->transform(), std::string(name) + " Refill Button",
                               "REFILL " + std::to_string(price) + " $", p.success, p.successDark,
                               {330, 120});
    // The two buttons are centred 190 left and 190 right of the middle, 380 apart, so at 330 wide
    // they leave a gap of 50.
    Rt(out.pay)->Place({0.5f, 0}, {-190, 70}, {330, 120});
    out.advert = t.MakeTextButton(panel->transform(), std::string(name) + " Advert Button",
                                  "WATCH AD", p.primary, p.primaryDark, {330, 120});
    Rt(out.advert)->Place({0.5f, 0}, {190, 70}, {330, 120});
    out.notice =
        BuildAdvertNotice(canvas, panel->transform(), std::string(name) + " Advert Notice", 200);
    if (closable) {
        out.close = t.MakeIconButton(panel->transform(), std::string(name) + " Close Button",
                                     "close", p.danger, p.dangerDark, 96);
        Rt(out.close)->Place({1, 1}, {-24, -17}, {96, 96});
    }
    out.screen->SetActive(false);
    return out;
}

// Adds a click handler that calls fn on the manager. The listener holds a checked reference
// instead of a raw pointer, so a click after the manager is gone does nothing. A null button is
// skipped, which allows for the optional close button.
template <class Fn>
void OnClick(eng::Button* b, FuelManager& fuel, Fn fn) {
    if (!b) return;
    eng::Ref<FuelManager> ref(&fuel);
    b->onClick.AddPersistentListener([ref, fn] {
        if (FuelManager* f = ref.Get()) fn(*f);
    });
}

void BuildPanels(eng::Scene& s, FuelManager& fuel) {
    const Theme& t = Theme::Get();
    eng::GameObject* canvas = t.MakeCanvas(s, "Fuel Canvas", 5);
    const Panel station =
        BuildPanel(s, canvas->transform(), "Fuel Station", "FUEL STATION",
                   "Fill the tank to 100 % before you drive on.", fuel.fuelRefillCash, true);
    // Not closable: a player with an empty tank gets no button that merely dismisses the panel,
    // only the refill and the advert.
    const Panel empty =
        BuildPanel(s, canvas->transform(), "Fuel Finished", "OUT OF FUEL",
                   "The tank is empty. Refill it here to drive on.", fuel.fuelRefillCash, false);
    fuel.fuelRefilCanvas = station.screen;
    fuel.fuelFinishedCanvas = empty.screen;
    fuel.refilFuelStationButton = station.pay;
    fuel.refilFuelButton = empty.pay;
    fuel.stationAdvertNotice = station.notice;
    fuel.emptyAdvertNotice = empty.notice;
    OnClick(station.pay, fuel, [](FuelManager& f) { f.RefilFuel(); });
    OnClick(empty.pay, fuel, [](FuelManager& f) { f.RefilFuel(); });
    OnClick(station.advert, fuel, [](FuelManager& f) { f.BTNFuelStationAd(); });
    OnClick(empty.advert, fuel, [](FuelManager& f) { f.BTNFuelFinishedAd(); });
    // Closing the station's panel lets the bus drive on with what is in the tank.
    OnClick(station.close, fuel, [](FuelManager& f) {
        f.UnFreezeRigidBody();
        if (auto* panel = f.fuelRefilCanvas.Get()) panel->SetActive(false);
    });
    // The message hangs on the canvas and not inside a panel, so a single object serves both the
    // station and the empty-tank panel.
    eng::GameObject* low = t.MakePanel(canvas->transform(), "Fuel Insufficient Funds", {760, 110},
                                       t.palette.danger, 40);
    Rt(low)->Place({0.5f, 0.5f}, {0, 360}, {760, 110});
    eng::Text* text = t.MakeLabel(low->transform(), "Fuel Insufficient Funds Text",
                                  "Not enough cash for the refill", Style::Button);
    Rt(text)->Stretch();
    low->SetActive(false);
    fuel.InsufucentFundsText = low;
}

/// What the scene does after a paid refill: charge the price, log it, close both panels.
void WireRefillCharge(FuelManager& fuel) {
    eng::Ref<FuelManager> ref(&fuel);
    fuel.OnFundsAvailable.AddPersistentListener([ref] {
        FuelManager* f = ref.Get();
        if (!f) return;
        // The price is read when the event fires, not when the listener is added. Without a cash
        // ledger the charge is skipped and the refill still goes on.
        if (CashManager::ins) CashManager::ins->BTNCashDeduct(f->fuelRefillCash);
        f->RefillingFuelInFuelStation();
        // Either panel may have started the refill, so both are hidden; hiding one that is already
        // hidden changes nothing.
        for (auto* panel : {f->fuelRefilCanvas.Get(), f->fuelFinishedCanvas.Get()})
            if (panel) panel->SetActive(false);
    });
}

}  // namespace

// A null bus leaves busRB unset, and a scene without an object named "HUD" gets no gauge; the
// stations, panels and payment are built in both cases.
FuelManager* BuildFuel(eng::Scene& scene, const CityMap& map, eng::GameObject* bus) {
    BuildFuelStations(scene, map);
    auto* fuel = scene.CreateObject("FuelManager")->AddComponent<FuelManager>();
    if (bus) fuel->busRB = bus->GetComponent<eng::Rigidbody>();
    if (eng::GameObject* hud = scene.Find("HUD", true)) BuildGauge(hud->transform(), *fuel);
    BuildPanels(scene, *fuel);
    WireRefillCharge(*fuel);
    return fuel;
}
