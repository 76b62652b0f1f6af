/*
 * Builds the menu's overlays: the start-up screen, the privacy panel, the exit question and the
 * loading screen. BuildMenuDialogs puts the first three on one shared canvas, where each is a
 * full-size root that is built hidden and then stored in a field of MainMenu, which is how the
 * menu reaches it later. Button presses go back to MainMenu through OnClick. The panels also
 * register their main button in enterActions, so the order in which they are built matters.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/level/LoadingScreen.h"
#include "game/menu/LoadingBarFill.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuUi.h"

using namespace menu_ui;
using Style = eng::Theme::TextStyle;

namespace {

// Where the policy lives; the button hands it to the system browser.
constexpr const char* kPrivacyPolicyLink = "https://citybus.example.com/privacy";

void ExitPanel(eng::Scene& s, eng::Transform* canvas, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* exit = eng::CreateUiObject(s, "Exit Panel", canvas);
    // The root spans the whole canvas, so hiding this one object hides the backdrop and the dialog
    // together.
    Rt(exit)->Stretch();
    t.MakeBackdrop(exit->transform(), "Exit Backdrop");
    eng::GameObject* panel = t.MakePanel(exit->transform(), "Exit Dialog", {760, 420}, p.panel, 48);
    t.MakeHeader(panel, "QUIT", p.danger, 120);
    eng::Text* ask =
        t.MakeLabel(panel->transform(), "Exit Question", "Quit the game?", Style::Heading);
    // Anchored to the middle of the panel's top edge, with negative y going down.
    Centre(Rt(ask), {0.5f, 1}, {0, -190}, {680, 80});
    eng::Button* yes = t.MakeTextButton(panel->transform(), "Exit Yes Button", "YES", p.danger,
                                        p.dangerDark, {240, 100});
    // The two buttons mirror each other around the panel's middle: centres at -150 and 150 with a
    // width of 240 leave a gap of 60.
    Centre(Rt(yes), {0.5f, 0}, {-150, 50}, {240, 100});
    eng::Button* no = t.MakeTextButton(panel->transform(), "Exit No Button", "NO", p.success,
                                       p.successDark, {240, 100});
    Centre(Rt(no), {0.5f, 0}, {150, 50}, {240, 100});
    OnClick(yes, &menu, [](MainMenu& m) { m.BTNExitYes(); });
    // Goes in at the front of the list. This panel is built after the privacy panel, so its pair
    // ends up ahead of that one, and both stand before whatever the list held earlier.
    menu.enterActions.insert(menu.enterActions.begin(), {exit, yes});
    OnClick(no, &menu, [](MainMenu& m) { m.BTNExitNo(); });
    // Hidden once its parts are in place; the field set next is the menu's handle for it.
    exit->SetActive(false);
    menu.exitPanel = exit;
}

void PrivacyPanel(eng::Scene& s, eng::Transform* canvas, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* root = eng::CreateUiObject(s, "Privacy Policy", canvas);
    Rt(root)->Stretch();
    t.MakeBackdrop(root->transform(), "Privacy Backdrop");
    eng::GameObject* panel =
        t.MakePanel(root->transform(), "Privacy Dialog", {1040, 620}, p.panel, 48);
    t.MakeHeader(panel, "PRIVACY POLICY", p.primary, 120);
    eng::Text* icon = t.MakeIcon(panel->transform(), "Privacy Icon", "privacy_tip", 110, p.primary);
    Centre(Rt(icon), {0.5f, 1}, {0, -200}, {130, 130});
    eng::Text* body = t.MakeLabel(panel->transform(), "Privacy Text",
                                  "We keep your progress on this device. Please read how the game "
                                  "uses adverts and analytics, then accept to play.",
                                  Style::Body);
    Centre(Rt(body), {0.5f, 1}, {0, -330}, {900, 130});
    eng::Button* read = t.MakeTextButton(panel->transform(), "Privacy Link Button", "READ POLICY",
                                         p.panelAlt, p.track, {340, 100});
    Centre(Rt(read), {0.5f, 0}, {-200, 50}, {340, 100});
    // MakeTextButton hands back the button and not its caption, so the caption is looked up by its
    // child name. If no such child exists the colour is left as it was.
    if (auto* label = read->transform()->Find("Label"))
        label->gameObject()->GetComponent<eng::Text>()->color = p.primary;
    // Reading the policy is separate from accepting it: this button passes on the link, and
    // acceptance has its own button and handler.
    OnClick(read, &menu, [](MainMenu& m) { m.OpenLink(kPrivacyPolicyLink); });
    eng::Button* accept = t.MakeTextButton(panel->transform(), "Accept Privacy Button", "ACCEPT",
                                           p.success, p.successDark, {340, 100});
    Centre(Rt(accept), {0.5f, 0}, {200, 50}, {340, 100});
    OnClick(accept, &menu, [](MainMenu& m) { m.BTNAcceptPrivacyPolicy(); });
    // Pairs the panel with ACCEPT, not with READ POLICY, as its main button.
    menu.enterActions.insert(menu.enterActions.begin(), {root, accept});
    root->SetActive(false);
    menu.privacyPolicy = root;
}

/// The first menu entry of a run: the title over a bar that fills before the home screen opens.
void StartingScreen(eng::Scene& s, eng::Transform* canvas, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* root = eng::CreateUiObject(s, "Starting Loading", canvas);
    Rt(root)->Stretch();
    // The colour sits on the root itself, so it covers the full canvas without a separate
    // backdrop.
    root->AddComponent<eng::Image>()->color = p.primary;
    eng::Text* title = t.MakeLabel(root->transform(), "Starting Title", "CITY BUS", Style::Title);
    Centre(Rt(title), {0.5f, 0.5f}, {0, 120}, {1200, 200});
    // Enlarges the text beyond what the Title style gives; the 200 high box above leaves room for
    // it.
    title->fontSize = 160;
    eng::Image* bar = t.MakeFillBar(root->transform(), "Starting Bar", {900, 56}, p.accent, 0);
    // MakeFillBar returns the inner fill image, so the position is set on its parent. Moving the
    // fill alone would shift it away from the rest of the bar.
    Rt(bar->transform()->parent()->gameObject())->anchoredPosition = {0, -120};
    eng::Text* percent = t.MakeLabel(root->transform(), "Starting Percent", "0%", Style::Heading);
    Centre(Rt(percent), {0.5f, 0.5f}, {0, -200}, {400, 70});
    percent->color = p.textLight;
    // The filling behaviour and the menu share the same bar image, so a change to how the bar is
    // built affects both.
    auto* fill = root->AddComponent<LoadingBarFill>();
    fill->bar = bar;
    root->SetActive(false);
    // Despite its name, this field holds the start-up screen.
    menu.modeSelect = root;
    menu.startingFillImage = bar;
    menu.startingLoadingPercent = percent;
}

}  // namespace

void BuildMenuDialogs(eng::Scene& scene, MainMenu& menu) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* canvas = t.MakeCanvas(scene, "Menu Dialog Canvas", 10);
    canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = 1;
    // Keep the privacy panel before the exit panel: each inserts at the front of enterActions, so
    // swapping the calls would swap their places in that list.
    StartingScreen(scene, canvas->transform(), menu);
    PrivacyPanel(scene, canvas->transform(), menu);
    ExitPanel(scene, canvas->transform(), menu);
    // Takes the scene and not the canvas made above. Its screen, bar and percentage are handed to
    // the menu, separate from the start-up screen's own bar and percentage.
    const LoadingScreen loading = BuildLoadingScreen(scene);
    menu.loading = loading.screen;
    menu.fillImage = loading.bar;
    menu.loadingPercentAge = loading.percent;
}
