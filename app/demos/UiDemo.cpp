/*
 * Builds a settings screen from the theme's ready-made controls and registers it as a scene.
 * BuildUiDemo makes the canvas first, then the background, the bubbles, the top bar and the panel,
 * all as children of that canvas. The helpers take the transform to build under, let the theme
 * create a control and then place it through the RectTransform that Rt looks up. Cash, fuel and
 * time are fixed sample values. Listeners are attached at the end of BuildPanel, once the controls
 * they use exist.
 */
#include "app/demos/UiDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"

namespace app {

namespace {

using eng::Theme;
using eng::Vec2;

// Callers use the result of either overload unchecked, so pass only objects that carry a
// RectTransform.
eng::RectTransform* Rt(eng::Component* c) {
    return c->gameObject()->GetComponent<eng::RectTransform>();
}
eng::RectTransform* Rt(eng::GameObject* go) {
    return go->GetComponent<eng::RectTransform>();
}

/// A soft, oversized circle in the background, for a playful backdrop.
void Bubble(eng::Transform* parent, Vec2 anchor, Vec2 pos, float size, eng::Vec4 color) {
    const Theme& theme = Theme::Get();
    // The scene is taken from the parent's object, so callers need to pass only the transform to
    // build under.
    eng::GameObject* go = eng::CreateUiObject(*parent->gameObject()->scene(), "Bubble", parent);
    Rt(go)->Place(anchor, pos, {size, size});
    auto* img = go->AddComponent<eng::Image>();
    img->sprite = theme.Circle();
    img->color = color;
    // The circle is decoration and must not take pointer hits meant for the controls.
    img->raycastTarget = false;
}

/// A label on the left of a settings row.
eng::Text* RowLabel(eng::Transform* panel, const char* name, const char* text, float y) {
    const Theme& theme = Theme::Get();
    eng::Text* t =
        theme.MakeLabel(panel, name, text, Theme::TextStyle::Body, eng::TextAnchor::MiddleLeft);
    // The anchor is the panel's top left corner, so y is negative going down. With the pivot at
    // half height, y is the row's centre line: -195 puts this 72 high label between -159 and -231.
    Rt(t)->Place({0, 1}, {60, y}, {260, 72});
    Rt(t)->pivot = {0, 0.5f};
    return t;
}

void BuildTopBar(eng::Transform* canvas) {
    const Theme& theme = Theme::Get();
    const auto& p = theme.palette;
    eng::Button* pause =
        theme.MakeIconButton(canvas, "Pause Button", "pause", p.primary, p.primaryDark, 120);
    // Anchor and pivot are both the top left corner, so the offset is the gap to the screen edge.
    // This button spans x 40 to 160, which leaves 30 before the home button at 190.
    Rt(pause)->Place({0, 1}, {40, -36}, {120, 120});
    Rt(pause)->pivot = {0, 1};
    eng::Button* home =
        theme.MakeIconButton(canvas, "Home Button", "home", p.accent, p.accentDark, 120);
    Rt(home)->Place({0, 1}, {190, -36}, {120, 120});
    Rt(home)->pivot = {0, 1};

    // Cash pill on the right.
    eng::GameObject* cash = theme.MakePanel(canvas, "Cash", {360, 96}, p.panel, 48);
    // Anchored and pivoted at the top right, so x counts leftwards from the screen's right edge.
    // The pill covers 40 to 400, and the fuel gauge begins 30 further on, at 430.
    Rt(cash)->Place({1, 1}, {-40, -48}, {360, 96});
    Rt(cash)->pivot = {1, 1};
    eng::Text* coin = theme.MakeIcon(cash->transform(), "Coin", "monetization_on", 72, p.accent);
    Rt(coin)->Place({0, 0.5f}, {14, 0}, {72, 72});
    Rt(coin)->pivot = {0, 0.5f};
    eng::Text* amount = theme.MakeLabel(cash->transform(), "Cash Text", "12,450 $",
                                        Theme::TextStyle::Number, eng::TextAnchor::MiddleRight);
    // The left inset of 90 keeps the amount clear of the coin, which ends at 14 + 72 = 86.
    Rt(amount)->Stretch(90, 0, 28, 0);

    // Fuel gauge beside it.
    eng::GameObject* fuel = theme.MakePanel(canvas, "Fuel Gauge", {420, 96}, p.panel, 48);
    Rt(fuel)->Place({1, 1}, {-430, -48}, {420, 96});
    Rt(fuel)->pivot = {1, 1};
    eng::Text* pump =
        theme.MakeIcon(fuel->transform(), "Fuel Logo", "local_gas_station", 64, p.success);
    Rt(pump)->Place({0, 0.5f}, {18, 0}, {64, 64});
    Rt(pump)->pivot = {0, 0.5f};
    eng::Image* bar = theme.MakeFillBar(fuel->transform(), "Fuel Bar", {220, 40}, p.success, 0.65f);
    // MakeFillBar returns the inner fill image, so the placement goes to its parent, the bar as a
    // whole. Placing the fill itself would move it within the bar.
    Rt(bar->transform()->parent()->gameObject())->Place({0, 0.5f}, {96, 0}, {220, 40});
    Rt(bar->transform()->parent()->gameObject())->pivot = {0, 0.5f};
    // The text is fixed and matches the 0.65 fill given above; change the two together.
    eng::Text* percent = theme.MakeLabel(fuel->transform(), "Fuel Text", "65%",
                                         Theme::TextStyle::Body, eng::TextAnchor::MiddleRight);
    // The bar ends at 96 + 220 = 316, so the text starts at 320.
    Rt(percent)->Stretch(320, 0, 26, 0);
}

void BuildPanel(eng::Transform* canvas) {
    const Theme& theme = Theme::Get();
    const auto& p = theme.palette;
    eng::GameObject* panel = theme.MakePanel(canvas, "Settings Panel", {1100, 840}, p.panel, 48);
    Rt(panel)->anchoredPosition = {0, -50};
    theme.MakeHeader(panel, "SETTINGS", p.primary, 130);
    eng::Transform* t = panel->transform();

    // In each labelled row the label and its control get the same y and a pivot at half height.
    // Their centres therefore line up although their heights differ, from 48 for the bar to 84 for
    // the dropdown.
    RowLabel(t, "Fuel Label", "Fuel", -195);
    eng::Image* fuel = theme.MakeFillBar(t, "Panel Fuel Bar", {460, 48}, p.success, 0.65f);
    Rt(fuel->transform()->parent()->gameObject())->Place({0, 1}, {320, -195}, {460, 48});
    Rt(fuel->transform()->parent()->gameObject())->pivot = {0, 0.5f};

    RowLabel(t, "Volume Label", "Volume", -285);
    eng::Slider* volume = theme.MakeSlider(t, "Volume Slider", {460, 64}, 0.7f);
    Rt(volume)->Place({0, 1}, {320, -285}, {460, 64});
    Rt(volume)->pivot = {0, 0.5f};

    RowLabel(t, "Steering Label", "Steering", -375);
    eng::Dropdown* steering = theme.MakeDropdown(t, "Steering Dropdown",
                                                 {"Buttons", "Steering wheel", "Tilt"}, {460, 84});
    Rt(steering)->Place({0, 1}, {320, -375}, {460, 84});
    Rt(steering)->pivot = {0, 0.5f};
    // Index 1 is "Steering wheel", the second entry. It is set without raising onValueChanged, as
    // this is a starting value and not a user's choice.
    steering->SetValueWithoutNotify(1);

    RowLabel(t, "Company Label", "Company", -470);
    eng::InputField* company = theme.MakeInputField(t, "Company Input", "Company Name", {460, 84});
    Rt(company)->Place({0, 1}, {320, -470}, {460, 84});
    Rt(company)->pivot = {0, 0.5f};
    // The limit leaves room for the 15 characters of the sample name set below.
    company->characterLimit = 20;
    company->SetTextWithoutNotify("Sunny Bus Lines");

    // The toggle brings its own label, so it needs no RowLabel and starts at x 60, in the label
    // column.
    eng::Toggle* gears = theme.MakeToggle(t, "Auto Gears Toggle", "Automatic gears", true);
    Rt(gears)->Place({0, 1}, {60, -565}, {460, 72});
    Rt(gears)->pivot = {0, 0.5f};

    // The round timer on the right.
    eng::Image* timer = theme.MakeRadialGauge(t, "Timer Gauge", 230, p.accent, 0.7f);
    // As with the fill bars, the returned image is the moving part and its parent is the whole
    // gauge.
    eng::GameObject* gauge = timer->transform()->parent()->gameObject();
    // The controls end at x 320 + 460 = 780. The gauge is centred at 1100 - 170 = 930 and so
    // starts at 815, clear of them.
    Rt(gauge)->Place({1, 1}, {-170, -320}, {230, 230});
    Rt(gauge)->pivot = {0.5f, 0.5f};
    eng::Text* time =
        theme.MakeLabel(gauge->transform(), "Timer Text", "0:42", Theme::TextStyle::Number);
    Rt(time)->Stretch();
    eng::Text* caption =
        theme.MakeLabel(t, "Timer Caption", "Time left", Theme::TextStyle::Caption);
    Rt(caption)->Place({1, 1}, {-170, -470}, {250, 50});
    Rt(caption)->pivot = {0.5f, 0.5f};

    // Bottom row of actions, spaced by a layout group.
    eng::GameObject* row = eng::CreateUiObject(*panel->scene(), "Actions", t);
    // The row must hold four 120 wide buttons, the 340 wide one and four gaps of 28: 480 + 340 +
    // 112 = 932, which fits in 980.
    Rt(row)->Place({0.5f, 0}, {0, 60}, {980, 130});
    Rt(row)->pivot = {0.5f, 0};
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 28;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    theme.MakeIconButton(row->transform(), "Restart Button", "replay", p.accent, p.accentDark, 120);
    theme.MakeIconButton(row->transform(), "Repair Button", "build", p.primary, p.primaryDark, 120);
    theme.MakeIconButton(row->transform(), "Refuel Button", "local_gas_station", p.danger,
                         p.dangerDark, 120);
    theme.MakeIconButton(row->transform(), "Locked Button", "lock", p.textMuted, p.textDark, 120)
        ->interactable = false;
    eng::Button* play = theme.MakeTextButton(row->transform(), "Play Button", "PLAY", p.success,
                                             p.successDark, {340, 120});

    // The controls report what they do; the slider drives the panel's fuel bar for show.
    volume->onValueChanged.AddListener([fuel](float v) { fuel->SetFillAmount(v); });
    play->onClick.AddListener([] { eng::log::Info("ui demo: play pressed"); });
    company->onEndEdit.AddListener(
        [](const std::string& s) { eng::log::Info("ui demo: company '{}'", s); });
    steering->onValueChanged.AddListener([](int v) { eng::log::Info("ui demo: steering {}", v); });
}

}  // namespace

void BuildUiDemo(eng::Scene& scene) {
    const Theme& theme = Theme::Get();
    eng::GameObject* canvas = theme.MakeCanvas(scene, "Demo Canvas");
    // Made before the other children of the canvas, so the bubbles, the bar and the panel come
    // after it as siblings.
    eng::GameObject* sky = eng::CreateUiObject(scene, "Background", canvas->transform());
    Rt(sky)->Stretch();
    auto* bg = sky->AddComponent<eng::Image>();
    bg->color = eng::UiColor(0x6EC6FF);
    bg->raycastTarget = false;
    Bubble(canvas->transform(), {0, 0}, {120, 80}, 620, eng::UiColor(0xFFFFFF, 0.18f));
    Bubble(canvas->transform(), {1, 0}, {-60, 160}, 460, eng::UiColor(0xFFFFFF, 0.14f));
    Bubble(canvas->transform(), {0.85f, 1}, {0, -80}, 300, eng::UiColor(0xFFFFFF, 0.12f));
    BuildTopBar(canvas->transform());
    BuildPanel(canvas->transform());
}

void RegisterUiDemo(eng::SceneManager& scenes) {
    scenes.Register("UiDemo", BuildUiDemo);
}

}  // namespace app
