/*
 * Registers three scenes that each show one company screen outside the main menu. Registration
 * only stores a callback per name; when a scene loads, its callback passes a small builder to the
 * shared Screen helper, which sets up the cash manager, canvas and background and then lets the
 * builder fill the area.
 */
#include "app/demos/MenuScreensDemo.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/company/CompanyProfileScreen.h"
#include "game/company/DriversScreen.h"
#include "game/core/CashManager.h"
#include "game/garage/GarageScreen.h"

namespace app {

namespace {

using Build = std::function<void(eng::Engine&, eng::GameObject&)>;

/// A canvas with a soft background, the balance in the top right corner and the screen's area.
void Screen(eng::Scene& s, const Build& build) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* root = s.CreateObject("Menu Screen Demo");
    // The manager exists before build runs, but its label is attached only at the end.
    auto* cash = root->AddComponent<CashManager>();
    eng::GameObject* canvas = t.MakeCanvas(s, "Menu Canvas", 0);
    eng::GameObject* bg = eng::CreateUiObject(s, "Background", canvas->transform());
    eng::RectTransform::Of(bg)->Stretch();
    bg->AddComponent<eng::Image>()->color = p.primary;
    eng::GameObject* area = eng::CreateUiObject(s, "Screen Area", canvas->transform());
    // The 130 inset leaves room for the cash pill, which reaches 20 + 96 = 116 from the canvas
    // edge.
    eng::RectTransform::Of(area)->Stretch(0, 0, 0, 130);
    // The scene callback receives only the scene, so an engine must be current when it runs.
    build(eng::Engine::Current(), *area);
    eng::GameObject* pill = t.MakePanel(canvas->transform(), "Cash", {380, 96}, p.panel, 48);
    eng::RectTransform::Of(pill)->Place({1, 1}, {-40, -20}, {380, 96});
    // With the pivot in its top right corner, the pill spans 40 to 420 in from the right edge.
    eng::RectTransform::Of(pill)->pivot = {1, 1};
    eng::Text* amount = t.MakeLabel(pill->transform(), "Cash Text", "0 $",
                                    eng::Theme::TextStyle::Number, eng::TextAnchor::MiddleRight);
    eng::RectTransform::Of(amount->gameObject())->Stretch(30, 0, 30, 0);
    cash->cashText = amount;
}

}  // namespace

void RegisterMenuScreensDemo(eng::SceneManager& scenes) {
    // This name is the value --scene takes, so renaming it changes the command line.
    scenes.Register("Garage", [](eng::Scene& s) {
        Screen(s, [](eng::Engine& e, eng::GameObject& area) { BuildGarageScreen(e, area); });
    });
    scenes.Register("Drivers", [](eng::Scene& s) {
        Screen(s, [](eng::Engine& e, eng::GameObject& area) { BuildDriversScreen(e, area); });
    });
    scenes.Register("CompanyProfile", [](eng::Scene& s) {
        Screen(s,
               [](eng::Engine& e, eng::GameObject& area) { BuildCompanyProfileScreen(e, area); });
    });
}

}  // namespace app
