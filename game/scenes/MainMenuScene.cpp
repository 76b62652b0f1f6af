/*
 * Builds the main menu in code. One LevelListMenu component is created first, then the helpers
 * make the background, level grid, quit dialog, locked notice and loading screen, and store in
 * that component the widgets it works with. Control comes back through button listeners, which
 * hold a Ref to the menu and call one of its BTN methods if the Ref still yields it. The dialog
 * and the notice share a second canvas, apart from the menu's own.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/CashManager.h"
#include "game/level/LoadingScreen.h"
#include "game/menu/LevelListMenu.h"

namespace {

using eng::Theme;
using eng::Vec2;
using eng::Vec4;
using Style = eng::Theme::TextStyle;

eng::RectTransform* Rt(eng::Component* c) {
    return eng::RectTransform::Of(c->gameObject());
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

void Background(eng::Scene& s, eng::Transform* canvas) {
    const auto& p = Theme::Get().palette;
    eng::GameObject* bg = eng::CreateUiObject(s, "Background", canvas);
    Rt(bg)->Stretch();
    bg->AddComponent<eng::Image>()->color = p.primary;
    // Soft hills along the bottom: a friendly horizon behind the level grid.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* hill =
            eng::CreateUiObject(s, "Hill " + std::to_string(i), bg->transform());
        // The anchors put the hills at 0.2, 0.55 and 0.9 of the width. The offset of -420 sinks
        // them below the bottom edge, so just the upper part of each 1400 by 900 shape shows.
        Rt(hill)->Place({0.2f + 0.35f * i, 0}, {0, -420}, {1400, 900});
        auto* img = hill->AddComponent<eng::Image>();
        img->sprite = Theme::Get().Circle();
        img->color = i == 1 ? Vec4(0.36f, 0.72f, 0.42f, 1) : Vec4(0.30f, 0.64f, 0.38f, 1);
        // Decoration must not catch the pointer rays meant for buttons.
        img->raycastTarget = false;
    }
}

// Lays out the buttons five to a row and wires each to its level. The panel has a fixed size, so
// the count matters: 20 levels fill four rows, the last centred at -600 in a panel 700 high, and a
// fifth row would not fit.
void LevelGrid(eng::Transform* canvas, LevelListMenu* menu, int levels) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* panel = t.MakePanel(canvas, "Level Panel", {1380, 700}, p.panel, 48);
    Rt(panel)->anchoredPosition = {0, -40};
    t.MakeHeader(panel, "CHOOSE A ROUTE", p.accent, 120);
    eng::Ref<LevelListMenu> ref(menu);
    for (int i = 0; i < levels; ++i) {
        const int col = i % 5, row = i / 5;
        eng::Button* b =
            t.MakeTextButton(panel->transform(), "Level Button " + std::to_string(i + 1),
                             std::to_string(i + 1), p.success, p.successDark, {200, 100});
        // Index 7 gives column 2, row 1, hence x = -480 + 480 = 0 and y = -240 - 120 = -360. The
        // centre pivot set next makes these offsets name the button's middle.
        Rt(b)->Place({0.5f, 1}, {-480.0f + 240.0f * col, -240.0f - 120.0f * row}, {200, 100});
        Rt(b)->pivot = {0.5f, 0.5f};
        eng::Text* lock = t.MakeIcon(b->transform(), "Lock", "lock", 44, p.textLight);
        Rt(lock)->Place({1, 1}, {-18, -14}, {44, 44});
        // With the pivot in the top right corner, the offset is a plain inset from that corner of
        // the button.
        Rt(lock)->pivot = {1, 1};
        // The label counts from 1 but the menu is given the index from 0, so button "1" selects
        // level 0. The index is captured by value because the loop variable is gone by the time of
        // a click.
        b->onClick.AddPersistentListener([ref, i] {
            if (auto* m = ref.Get()) m->BTNLevelSelect(i);
        });
        // Pushed in loop order, so on a menu that starts with an empty list levelButtons[i] is the
        // button for level index i.
        menu->levelButtons.push_back(b);
    }
}

// Hands the screen, its bar and its percentage text to the menu, which needs all three to show
// progress.
void Loading(eng::Scene& s, LevelListMenu* menu) {
    const LoadingScreen loading = BuildLoadingScreen(s);
    menu->loading = loading.screen;
    menu->fillImage = loading.bar;
    menu->loadingPercent = loading.percent;
}

// Binds a click to a menu method that takes no arguments. Level buttons can't use it, since their
// call carries an index.
template <class Fn>
void OnClick(eng::Button* b, LevelListMenu* menu, Fn fn) {
    eng::Ref<LevelListMenu> ref(menu);
    b->onClick.AddPersistentListener([ref, fn] {
        if (LevelListMenu* m = ref.Get()) (m->*fn)();
    });
}

/// The quit question (Escape or the power button) and the locked-level notice, over the menu.
void QuitPanelAndNotice(eng::Scene& s, LevelListMenu* menu) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    // The 10 here against 0 for the menu canvas is what puts the dialog and the notice in front.
    eng::GameObject* canvas = t.MakeCanvas(s, "Menu Dialog Canvas", 10);
    eng::GameObject* exit = eng::CreateUiObject(s, "Exit Panel", canvas->transform());
    Rt(exit)->Stretch();
    t.MakeBackdrop(exit->transform(), "Exit Backdrop");
    eng::GameObject* panel = t.MakePanel(exit->transform(), "Exit Dialog", {760, 420}, p.panel, 48);
    t.MakeHeader(panel, "QUIT", p.danger, 120);
    eng::Text* ask =
        t.MakeLabel(panel->transform(), "Exit Question", "Quit the game?", Style::Heading);
    Rt(ask)->Place({0.5f, 1}, {0, -190}, {680, 80});
    eng::Button* yes = t.MakeTextButton(panel->transform(), "Exit Yes Button", "YES", p.danger,
                                        p.dangerDark, {240, 100});
    // The centres lie 150 either side of the middle and each button is 240 wide, which leaves a
    // gap of 60 between YES and NO.
    Rt(yes)->Place({0.5f, 0}, {-150, 50}, {240, 100});
    eng::Button* no = t.MakeTextButton(panel->transform(), "Exit No Button", "NO", p.success,
                                       p.successDark, {240, 100});
    Rt(no)->Place({0.5f, 0}, {150, 50}, {240, 100});
    OnClick(yes, menu, &LevelListMenu::BTNExitYes);
    OnClick(no, menu, &LevelListMenu::BTNExitNo);
    menu->exitPanel = exit;

    eng::GameObject* notice =
        t.MakePanel(canvas->transform(), "Locked Notice", {820, 150}, p.textDark, 60);
    // Over the title (the same rectangle) for its two seconds, clear of the level buttons.
    Rt(notice)->Place({0.5f, 1}, {0, -90}, {820, 150});
    // Starts empty; the menu gets a pointer to this text so that the wording can be set when the
    // notice is needed.
    eng::Text* text = t.MakeLabel(notice->transform(), "Locked Notice Text", "", Style::Button);
    Rt(text)->Stretch();
    text->color = p.textLight;
    menu->lockedNotice = notice;
    menu->lockedNoticeText = text;
}

}  // namespace

void BuildMainMenuScene(eng::Scene& scene) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* root = scene.CreateObject("MainMenu");
    // Must exist before the widgets, because the helpers below write their results into it and the
    // listeners refer to it.
    auto* menu = root->AddComponent<LevelListMenu>();
    auto* cash = root->AddComponent<CashManager>();
    eng::GameObject* canvas = t.MakeCanvas(scene, "Menu Canvas", 0);
    Background(scene, canvas->transform());
    eng::Text* title = t.MakeLabel(canvas->transform(), "Title", "CITY BUS", Style::Title);
    Rt(title)->Place({0.5f, 1}, {0, -90}, {1000, 150});
    title->color = p.textLight;
    eng::GameObject* pill = t.MakePanel(canvas->transform(), "Cash", {380, 96}, p.panel, 48);
    Rt(pill)->Place({1, 1}, {-40, -40}, {380, 96});
    eng::Text* coin = t.MakeIcon(pill->transform(), "Coin", "monetization_on", 64, p.accent);
    Rt(coin)->Place({0, 0.5f}, {20, 0}, {64, 64});
    eng::Text* amount = t.MakeLabel(pill->transform(), "Cash Text", "0 $", Style::Number,
                                    eng::TextAnchor::MiddleRight);
    // The inset of 96 keeps the amount clear of the coin, which starts at 20 and is 64 wide, so it
    // ends at 84.
    Rt(amount)->Stretch(96, 0, 30, 0);
    cash->cashText = amount;
    LevelGrid(canvas->transform(), menu, 20);
    eng::Button* free = t.MakeTextButton(canvas->transform(), "Free Ride Button", "FREE RIDE",
                                         p.accent, p.accentDark, {420, 120});
    Rt(free)->Place({0.5f, 0}, {0, 24}, {420, 110});
    eng::Ref<LevelListMenu> ref(menu);
    free->onClick.AddPersistentListener([ref] {
        if (auto* m = ref.Get()) m->BTNFreeRide();
    });
    // The desktop's way out (a phone has its back button, Escape here, for the same question).
    eng::Button* quit = t.MakeIconButton(canvas->transform(), "Quit Button", "power_settings_new",
                                         p.danger, p.dangerDark, 96);
    Rt(quit)->Place({0, 1}, {40, -40}, {96, 96});
    OnClick(quit, menu, &LevelListMenu::BTNBackButton);
    QuitPanelAndNotice(scene, menu);
    Loading(scene, menu);
}

// Hands over the builder itself; no menu object is created until it is called with a scene.
void RegisterMainMenuScene(eng::SceneManager& scenes) {
    scenes.Register("MainMenu", BuildMainMenuScene);
}
