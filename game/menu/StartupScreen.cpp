/*
 * Builds the start-up scene: a title on a plain background, a birth-year picker and a loading
 * screen. One DOBManager on the root object receives the year labels, the buttons, the picker
 * panel and the loading parts, and the button clicks call its methods. No decision about years or
 * loading is made here.
 */
#include "game/menu/StartupScreen.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/level/LoadingScreen.h"
#include "game/menu/DOBManager.h"
#include "game/menu/MenuUi.h"

using namespace menu_ui;
using Style = eng::Theme::TextStyle;

namespace {

// Creates an empty label. The middle one is larger and darker than its neighbours, marking the
// chosen year.
eng::Text* Year(eng::Transform* parent, const std::string& name, float x, bool middle) {
    const eng::Theme& t = eng::Theme::Get();
    eng::Text* y = t.MakeLabel(parent, name, "", middle ? Style::Number : Style::Heading);
    Centre(Rt(y), {0.5f, 0.5f}, {x, 10}, {220, 110});
    y->fontSize = middle ? 84 : 46;
    y->color = middle ? t.palette.textDark : t.palette.textMuted;
    return y;
}

}  // namespace

void BuildStartupScreen(eng::Scene& scene) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* root = scene.CreateObject("Startup");
    auto* dob = root->AddComponent<DOBManager>();
    eng::GameObject* canvas = t.MakeCanvas(scene, "Startup Canvas", 0);
    // At 1 the canvas scales by screen height alone, so the vertical layout holds on wide and
    // narrow screens.
    canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = 1;
    eng::GameObject* bg = eng::CreateUiObject(scene, "Startup Background", canvas->transform());
    Rt(bg)->Stretch();
    bg->AddComponent<eng::Image>()->color = p.primary;
    eng::Text* title = t.MakeLabel(bg->transform(), "Startup Title", "CITY BUS", Style::Title);
    Centre(Rt(title), {0.5f, 1}, {0, -150}, {1200, 190});
    title->fontSize = 150;

    eng::GameObject* section =
        t.MakePanel(canvas->transform(), "Birth Year", {980, 560}, p.panel, 48);
    Rt(section)->anchoredPosition = {0, -110};
    t.MakeHeader(section, "WHEN WERE YOU BORN?", p.primary, 120);
    eng::Transform* s = section->transform();
    // Made before the year labels, so it is drawn behind them.
    eng::GameObject* band = t.MakePanel(s, "Year Band", {300, 130}, p.selection, 30);
    Rt(band)->anchoredPosition = {0, 10};
    dob->_prevYearText = Year(s, "Previous Year", -250, false);
    dob->_currentYearText = Year(s, "Current Year", 0, true);
    dob->_nextYearText = Year(s, "Next Year", 250, false);
    eng::Button* prev =
        t.MakeIconButton(s, "Previous Year Button", "chevron_left", p.primary, p.primaryDark, 96);
    // The picker is 980 wide, so the arrows' centres lie 490 - 80 = 410 from its middle and their
    // inner edges at 362. The outer year labels end at 250 + 110 = 360, just clear of them.
    Centre(Rt(prev), {0, 0.5f}, {80, 10}, {96, 96});
    eng::Button* next =
        t.MakeIconButton(s, "Next Year Button", "chevron_right", p.primary, p.primaryDark, 96);
    Centre(Rt(next), {1, 0.5f}, {-80, 10}, {96, 96});
    dob->_prevButton = prev;
    dob->_nextButton = next;
    OnClick(prev, dob, [](DOBManager& d) { d.BTNPrevYear(); });
    OnClick(next, dob, [](DOBManager& d) { d.BTNNextYear(); });
    eng::Button* ok = t.MakeTextButton(s, "Confirm Year Button", "CONTINUE", p.success,
                                       p.successDark, {380, 110});
    Centre(Rt(ok), {0.5f, 0}, {0, 50}, {380, 110});
    OnClick(ok, dob, [](DOBManager& d) { d.BTNNext(); });
    section->SetActive(false);  // shown only on the very first launch
    dob->_dobSection = section;

    // DOBManager gets both the screen and its bar.
    const LoadingScreen loading = BuildLoadingScreen(scene);
    dob->loading = loading.screen;
    dob->fillImage = loading.bar;
}
