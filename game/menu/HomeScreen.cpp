/*
 * Builds two menu screens in code: the home screen and the choice between career and free ride.
 * Each builder creates its objects under the canvas, ties button presses to MainMenu or
 * UINewButtons, and stores the screens in those objects' fields. The handlers read those fields
 * only when pressed, so the home screen can be built before the mode screen it leads to. Layout is
 * given as an anchor on the parent plus an offset and a size.
 */
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/CashManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuUi.h"
#include "game/menu/UINewButtons.h"

using namespace menu_ui;
using eng::Vec2;
using eng::Vec4;
using Style = eng::Theme::TextStyle;

namespace {

// Gives null when the button's target graphic is not an Image. The button itself must exist.
eng::Image* Face(eng::Button* b) {
    return dynamic_cast<eng::Image*>(b->targetGraphic.Get());
}

void Backdrop(eng::Scene& s, eng::Transform* parent) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* bg = eng::CreateUiObject(s, "Home Background", parent);
    Rt(bg)->Stretch();
    bg->AddComponent<eng::Image>()->color = t.palette.primary;
    // Soft hills and a road along the bottom: a friendly horizon behind the menu.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* hill =
            eng::CreateUiObject(s, "Hill " + std::to_string(i), bg->transform());
        // The anchors fall at 0.15, 0.5 and 0.85 of the width, so the hills keep their spread on
        // any screen shape. The middle one gets the lighter green.
        Centre(Rt(hill), {0.15f + 0.35f * i, 0}, {0, -520}, {1500, 1000});
        auto* img = hill->AddComponent<eng::Image>();
        img->sprite = t.Circle();
        img->color = i == 1 ? Vec4(0.36f, 0.72f, 0.42f, 1) : Vec4(0.30f, 0.64f, 0.38f, 1);
        // Decoration must not catch presses meant for the controls.
        img->raycastTarget = false;
    }
    eng::GameObject* road = eng::CreateUiObject(s, "Road", bg->transform());
    // The anchors span the whole bottom edge, so a size of 0 across means full width; the pivot on
    // that edge makes the road rise 90 units from it.
    Rt(road)->SetAnchors({0, 0}, {1, 0});
    Rt(road)->pivot = {0.5f, 0};
    Rt(road)->sizeDelta = {0, 90};
    auto* r = road->AddComponent<eng::Image>();
    r->color = eng::UiColor(0x3A4358);
    r->raycastTarget = false;
}

/// Drivers, garage and map in the middle; company on the left with the name; cash and settings
/// on the right.
void TopBar(eng::Scene& s, eng::Transform* parent, MainMenu& menu, UINewButtons& bar) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* strip = eng::CreateUiObject(s, "Top Bar", parent);
    Rt(strip)->SetAnchors({0, 1}, {1, 1});
    Rt(strip)->pivot = {0.5f, 1};
    // CareerArea leaves the same 170 units free at its top, so change both together.
    Rt(strip)->sizeDelta = {0, 170};
    auto* back = strip->AddComponent<eng::Image>();
    back->color = eng::UiColor(0x0B1530, 0.28f);

    struct Entry {
        const char* name;
        const char* icon;
        const char* caption;
        float x;
        eng::Vec2 anchor;
    };
    // Each x is counted from the entry's own anchor: the company button sits 90 in from the left
    // edge, settings 90 in from the right, and the other three lie 190 apart around the centre.
    // The order of the rows matters, because the faces and handlers below are assigned by index.
    const Entry entries[] = {
        {"Company Button", "business", "COMPANY", 90, {0, 1}},
        {"Drivers Button", "groups", "DRIVERS", -190, {0.5f, 1}},
        {"Garage Button", "directions_bus", "GARAGE", 0, {0.5f, 1}},
        {"Map Button", "map", "MAP", 190, {0.5f, 1}},
        {"Settings Button", "settings", "SETTINGS", -90, {1, 1}},
    };
    bar._unPressedColor = p.primaryDark;
    bar._pressedColor = p.accent;
    eng::Button* made[5] = {};
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        made[i] = CaptionedIcon(strip->transform(), e.name, e.icon, e.caption, bar._unPressedColor,
                                p.primaryDark, 100);
        Centre(Rt(made[i]), e.anchor, {e.x, -68}, {100, 100});
    }
    bar._companyEditButtonImage = Face(made[0]);
    bar._driversButtonImage = Face(made[1]);
    bar._garageButtonImage = Face(made[2]);
    bar._mapButtonImage = Face(made[3]);
    bar._settingsEditButtonImage = Face(made[4]);
    OnClick(made[0], &bar, [](UINewButtons& b) { b.BTNCompanyEditTOP(); });
    OnClick(made[1], &bar, [](UINewButtons& b) { b.BTNDriversTop(); });
    OnClick(made[2], &bar, [](UINewButtons& b) { b.BTNGarageTop(); });
    OnClick(made[3], &bar, [](UINewButtons& b) { b.BTNMapTop(); });
    OnClick(made[4], &bar, [](UINewButtons& b) { b.BTNSettingsTOP(); });

    eng::Text* company = t.MakeLabel(strip->transform(), "Company Name", "CITY BUS CO.",
                                     Style::Heading, eng::TextAnchor::MiddleLeft);
    Centre(Rt(company), {0, 1}, {170, -68}, {420, 70});
    // Set after Centre so that 170 becomes the label's left edge instead of its middle. The
    // company button ends at 140, which leaves a gap of 30 however long the name is.
    Rt(company)->pivot = {0, 0.5f};
    company->color = p.textLight;

    eng::GameObject* pill = t.MakePanel(strip->transform(), "Cash", {360, 92}, p.panel, 46);
    Centre(Rt(pill), {1, 1}, {-190, -68}, {360, 92});
    // The pivot on the right edge puts the pill's end 190 from the screen's side. The settings
    // button reaches in to 140, so 50 units stay free between them.
    Rt(pill)->pivot = {1, 0.5f};
    eng::Text* coin = t.MakeIcon(pill->transform(), "Coin", "monetization_on", 62, p.accent);
    Centre(Rt(coin), {0, 0.5f}, {18, 0}, {62, 62});
    Rt(coin)->pivot = {0, 0.5f};
    eng::Text* amount = t.MakeLabel(pill->transform(), "Cash Text", "0 $", Style::Number,
                                    eng::TextAnchor::MiddleRight);
    // The coin covers 18 to 80 from the left, so an inset of 90 keeps a long amount from running
    // under it.
    Rt(amount)->Stretch(90, 0, 28, 0);
    // The cash manager is looked up on the menu's own object. Without one the label keeps its
    // initial "0 $".
    if (auto* cash = menu.gameObject()->GetComponent<CashManager>()) cash->cashText = amount;
}

/// The middle of the home screen: the big play button, with rate-us and 10x coins beside it.
eng::GameObject* CareerArea(eng::Scene& s, eng::Transform* parent, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* area = eng::CreateUiObject(s, "Career Select", parent);
    // The 170 units left free at the top are the height of the top bar.
    Rt(area)->Stretch(0, 0, 0, 170);
    eng::Text* title = t.MakeLabel(area->transform(), "Title", "CITY BUS", Style::Title);
    Centre(Rt(title), {0.5f, 1}, {0, -140}, {1200, 190});
    title->fontSize = 150;
    eng::Text* sub = t.MakeLabel(area->transform(), "Subtitle",
                                 "DRIVE THE CITY, ONE STOP AT A TIME", Style::Heading);
    Centre(Rt(sub), {0.5f, 1}, {0, -290}, {1200, 60});
    sub->color = p.textLight;
    eng::Button* play = t.MakeTextButton(area->transform(), "Play Button", "PLAY", p.success,
                                         p.successDark, {520, 160});
    Centre(Rt(play), {0.5f, 0.5f}, {0, -60}, {520, 160});
    // Swaps the home screen for the mode screen. Both pointers are read at the press, because
    // new_modeSelection is filled in by BuildModeSelection.
    OnClick(play, &menu, [](MainMenu& m) {
        if (m.careerScreen) m.careerScreen->SetActive(false);
        if (m.new_modeSelection) m.new_modeSelection->SetActive(true);
    });
    // Pairs this area with its main button; the mode screen registers its career button in the
    // same list.
    menu.enterActions.push_back({area, play});
    eng::Button* coins = t.MakeTextButton(area->transform(), "10x Coins Button", "10x COINS",
                                          p.accent, p.accentDark, {360, 110});
    Centre(Rt(coins), {0.5f, 0.5f}, {-520, -80}, {360, 110});
    eng::Text* video = t.MakeIcon(coins->transform(), "Video", "ondemand_video", 52, p.textLight);
    // Anchored to the button's top left corner and raised 30 above it, so the icon sits on the
    // edge like a badge and leaves the caption readable.
    Centre(Rt(video), {0, 1}, {14, 30}, {64, 64});
    OnClick(coins, &menu, [](MainMenu& m) { m.BTN10xCoins(); });
    eng::Button* rate = t.MakeTextButton(area->transform(), "Rate Us Button", "RATE US",
                                         p.primaryDark, eng::UiColor(0x123E80), {360, 110});
    Centre(Rt(rate), {0.5f, 0.5f}, {520, -80}, {360, 110});
    eng::Text* star = t.MakeIcon(rate->transform(), "Star", "star", 52, p.accent);
    Centre(Rt(star), {0, 1}, {14, 30}, {64, 64});
    OnClick(rate, &menu, [](MainMenu& m) { m.BTNRateUS(); });
    eng::Button* quit = t.MakeIconButton(area->transform(), "Quit Button", "power_settings_new",
                                         p.danger, p.dangerDark, 96);
    Centre(Rt(quit), {0, 0}, {80, 130}, {96, 96});
    // Quit goes through the same back handler as the mode screen's arrow, so the menu decides
    // there what going back means.
    OnClick(quit, &menu, [](MainMenu& m) { m.BTNBackButton(); });
    return area;
}

}  // namespace

// The order of creation is the layering: backdrop first, then the career area, then the dimming
// layer, and the top bar last so that it stays above the dimming. Both `menu` and `bar` receive
// pointers to what is built here.
void BuildHomeScreen(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu, UINewButtons& bar) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* home = eng::CreateUiObject(scene, "Career Screen", canvas);
    Rt(home)->Stretch();
    Backdrop(scene, home->transform());
    bar._careerSelect = CareerArea(scene, home->transform(), menu);
    eng::GameObject* dim = eng::CreateUiObject(scene, "Process Volume", home->transform());
    Rt(dim)->Stretch();
    // Covers the backdrop and the career area. It is handed to the bar as _processVolume, next to
    // the career area itself.
    dim->AddComponent<eng::Image>()->color = t.palette.backdrop;
    bar._processVolume = dim;
    TopBar(scene, home->transform(), menu, bar);
    // `homeScreen` is the download screen the garage's optional bus downloads show; it is not
    // part of this menu until those downloads are.
    menu.careerScreen = home;
}

// Builds one card for each way to play from a small table, then stores the screen in the menu. A
// third card would need its own handler, since everything that is not the career button is treated
// as free ride.
void BuildModeSelection(eng::Scene& scene, eng::Transform* canvas, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* modes = eng::CreateUiObject(scene, "Mode Selection", canvas);
    Rt(modes)->Stretch();
    modes->AddComponent<eng::Image>()->color = p.primary;
    eng::Text* title = t.MakeLabel(modes->transform(), "Mode Title", "CHOOSE A MODE", Style::Title);
    Centre(Rt(title), {0.5f, 1}, {0, -110}, {1200, 120});
    struct Card {
        const char* name;
        const char* label;
        const char* icon;
        const char* note;
        Vec4 colour, edge;
        float x;
    };
    // Cards are 640 wide and centred 380 to either side, which leaves 120 units between them.
    const Card cards[] = {
        {"Career Button", "CAREER", "route", "20 routes across the city", p.success, p.successDark,
         -380},
        {"Free Ride Button", "FREE RIDE", "directions_bus", "Drive anywhere, no timer", p.accent,
         p.accentDark, 380},
    };
    for (const Card& c : cards) {
        eng::GameObject* panel =
            t.MakePanel(modes->transform(), std::string(c.name) + " Card", {640, 600}, p.panel, 48);
        Rt(panel)->anchoredPosition = {c.x, -40};
        eng::Text* icon = t.MakeIcon(panel->transform(), "Icon", c.icon, 200, c.colour);
        Centre(Rt(icon), {0.5f, 1}, {0, -150}, {240, 240});
        eng::Text* note = t.MakeLabel(panel->transform(), "Note", c.note, Style::Body);
        Centre(Rt(note), {0.5f, 1}, {0, -320}, {560, 60});
        note->color = p.textMuted;
        eng::Button* b =
            t.MakeTextButton(panel->transform(), c.name, c.label, c.colour, c.edge, {440, 130});
        Centre(Rt(b), {0.5f, 0}, {0, 110}, {440, 130});
        // Made into a std::string so that the characters are compared; two plain char pointers
        // would compare addresses.
        if (std::string(c.name) == "Career Button") {
            menu.enterActions.push_back({modes, b});
            // Career only moves on to the level list; nothing is loaded until a level is played.
            OnClick(b, &menu, [](MainMenu& m) {
                if (m.new_modeSelection) m.new_modeSelection->SetActive(false);
                if (m.levelSelection) m.levelSelection->SetActive(true);
            });
        } else {
            // BTNFreeRide comes first, so whatever it sets is in place when LoadMainScene starts
            // the load.
            OnClick(b, &menu, [](MainMenu& m) {
                m.BTNFreeRide();
                m.LoadMainScene();
            });
        }
    }
    eng::Button* back = t.MakeIconButton(modes->transform(), "Mode Back Button", "arrow_back",
                                         p.primaryDark, eng::UiColor(0x123E80), 100);
    Centre(Rt(back), {0, 1}, {90, -90}, {100, 100});
    OnClick(back, &menu, [](MainMenu& m) { m.BTNBackButton(); });
    // Two menu fields refer to this same screen, so both have to be set.
    menu.new_modeSelection = modes;
    menu.new_Mode_Selection = modes;
}
