/*
 * Builds the toll plazas, the LevelLogics component that runs them and the panel through which the
 * player deals with it. The logic is created before the panel, because the panel's labels and
 * handlers read from it and its widgets are stored back into it. It is handed back disabled, and
 * whoever starts the level enables it. The bus is optional: without one, the logic gets no rigid
 * body and no traffic switch is added.
 */
#include "game/road/TollSetup.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/road/AdvertNotice.h"
#include "game/road/LevelLogics.h"
#include "game/road/TollPlazas.h"
#include "game/road/TrafficCheck.h"

namespace {

using eng::Theme;
using Style = eng::Theme::TextStyle;

eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}

template <class Fn>
void OnClick(eng::Button* b, LevelLogics& logic, Fn fn) {
    // The listener keeps a Ref rather than the reference passed in, so a click after the logic is
    // destroyed does nothing.
    eng::Ref<LevelLogics> ref(&logic);
    b->onClick.AddPersistentListener([ref, fn] {
        if (LevelLogics* l = ref.Get()) fn(*l);
    });
}

/// The toll panel: the buy button (its handler is attached when the panel opens), the advert,
/// restart and release buttons.
void BuildPanel(eng::Scene& s, LevelLogics& logic, const std::function<void()>& restart) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* canvas = t.MakeCanvas(s, "Toll Plaza Canvas", 5);
    eng::GameObject* screen = eng::CreateUiObject(s, "Toll Plaza", canvas->transform());
    eng::RectTransform::Of(screen)->Stretch();
    t.MakeBackdrop(screen->transform(), "Toll Plaza Backdrop");
    eng::GameObject* panel =
        t.MakePanel(screen->transform(), "Toll Plaza Panel", {900, 600}, p.panel, 48);
    t.MakeHeader(panel, "TOLL PLAZA", p.accent, 130);
    eng::Text* note = t.MakeLabel(panel->transform(), "Toll Plaza Text",
                                  "Buy a ticket to open the barriers.", Style::Body);
    Rt(note)->Place({0.5f, 1}, {0, -220}, {780, 110});
    note->wrap = true;
    // The label takes ticketCost as it stands while the panel is being built.
    eng::Button* buy = t.MakeTextButton(panel->transform(), "Toll Ticket Button",
                                        "TICKET " + std::to_string(logic.ticketCost) + " $",
                                        p.success, p.successDark, {330, 120});
    Rt(buy)->Place({0.5f, 0}, {-190, 200}, {330, 120});
    eng::Button* advert = t.MakeTextButton(panel->transform(), "Toll Advert Button", "WATCH AD",
                                           p.primary, p.primaryDark, {330, 120});
    // The buy and advert buttons sit 380 apart and are 330 wide, which leaves a gap of 50 between
    // them.
    Rt(advert)->Place({0.5f, 0}, {190, 200}, {330, 120});
    eng::Button* again = t.MakeTextButton(panel->transform(), "Toll Restart Button", "RESTART",
                                          p.danger, p.dangerDark, {330, 110});
    Rt(again)->Place({0.5f, 0}, {0, 60}, {330, 110});
    eng::Button* release = t.MakeIconButton(panel->transform(), "Toll Release Button", "close",
                                            p.danger, p.dangerDark, 96);
    Rt(release)->Place({1, 1}, {-24, -17}, {96, 96});
    OnClick(advert, logic, [](LevelLogics& l) { l.BTNTollPlazaRewardAd(); });
    // Calling an empty std::function throws, so without a restart callback the button gets no
    // listener here.
    if (restart) again->onClick.AddPersistentListener(restart);
    // Closing the panel lets the bus go without a ticket; the barriers stay down.
    OnClick(release, logic, [](LevelLogics& l) {
        // The bus is released first and the panel hidden after; hiding the panel alone would leave
        // the bus frozen.
        l.BTNUnFreezeRigidBody();
        if (auto* c = l.tollPlazaCanvas.Get()) c->SetActive(false);
    });
    // This is the screen inside the canvas, not the canvas itself, so closing the panel leaves the
    // canvas object active.
    logic.tollPlazaCanvas = screen;
    logic.advertNotice =
        BuildAdvertNotice(canvas->transform(), panel->transform(), "Toll Advert Notice", 330);
    logic.tollPlazaTicketButton = buy;
    logic.restartLevelButton = again;
    // Hidden last, once every widget is built and handed to the logic.
    screen->SetActive(false);
}

}  // namespace

LevelLogics* BuildTolls(const TollSetup& setup) {
    eng::Scene& s = setup.scene;
    eng::GameObject* plazas = BuildTollPlazas(s, setup.map);
    // Without a host the logic gets an object of its own, so the function returns a usable
    // component either way.
    eng::GameObject* host = setup.host ? setup.host : s.CreateObject("Toll Logic");
    auto* logic = host->AddComponent<LevelLogics>();
    logic->tollPlazas = plazas;
    if (setup.bus) logic->rb = setup.bus->GetComponent<eng::Rigidbody>();
    BuildPanel(s, *logic, setup.restartLevel);
    // Idle until the level start (or free ride's set-up) switches it on.
    logic->SetEnabled(false);
    if (setup.bus) {
        auto* traffic = setup.bus->AddComponent<TrafficCheck>();
        // TrafficCheck reads this flag in its Start for free rides only; career levels take theirs
        // from the selected level record. The village test works on the ground plane, so the
        // height is dropped.
        traffic->freeRideStartsInVillage = setup.map.InVillage(
            {setup.map.freeRideStart.position.x, setup.map.freeRideStart.position.z});
    }
    return logic;
}
