#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/CashManager.h"
#include "game/core/ShowWhileEnabled.h"
#include "game/menu/GarageUIDisabled.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuUi.h"
#include "game/menu/TopBarScreens.h"
#include "game/menu/UINewButtons.h"

using namespace menu_ui;

namespace {

/// The top bar's drivers and company panels sit on the home screen under the bar; the garage
/// covers the menu.
void TopBarPanels(eng::Scene& s, eng::Transform* canvas, MainMenu& menu, UINewButtons& bar) {
    eng::Ref<UINewButtons> ref(&bar);
    eng::Transform* home = menu.careerScreen->transform();
    eng::GameObject* drivers = BuildDriversPanel(home, [ref] {
        if (auto* b = ref.Get()) b->BTNDriversTop();
    });
    eng::GameObject* company = BuildCompanyPanel(home, [ref] {
        if (auto* b = ref.Get()) {
            if (b->_companyEditPanel) b->_companyEditPanel->SetActive(false);
            b->SyncWithPanels();
        }
    });
    eng::GameObject* garage = eng::CreateUiObject(s, "Garage", canvas);
    Rt(garage)->Stretch();
    garage->AddComponent<eng::Image>()->color = eng::Theme::Get().palette.primary;
    garage->AddComponent<GarageUIDisabled>();
    eng::Ref<MainMenu> menuRef(&menu);
    BuildGaragePanel(garage->transform(), [menuRef] {
        if (auto* m = menuRef.Get()) m->BTNBackButton();
    });
    bar._mapPanel = BuildMapPanel(s, home, menu);
    bar._driversPanel = drivers;
    bar._companyEditPanel = company;
    bar._garagePanel = garage;
    menu.garage = garage;
}

/// The settings and the exit question come with the rectangle advert in the top-left corner:
/// the company's button and name there step out of its way until they close, rather than show
/// cut in half round the advert's edge.
void ClearTheRectangleCorner(MainMenu& menu) {
    eng::Transform* home = menu.careerScreen ? menu.careerScreen->transform() : nullptr;
    if (!home) return;
    for (eng::GameObject* screen : {menu.settingsPanel.Get(), menu.exitPanel.Get()}) {
        if (!screen) continue;
        auto* hider = screen->AddComponent<ShowWhileEnabled>();
        for (const char* name : {"Top Bar/Company Button", "Top Bar/Company Name"})
            if (eng::Transform* part = home->Find(name))
                hider->hidden.emplace_back(part->gameObject());
    }
}

}  // namespace

void BuildMainMenu(eng::Scene& scene) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* root = scene.CreateObject("MainMenu");
    auto* menu = root->AddComponent<MainMenu>();
    root->AddComponent<CashManager>();
    auto* bar = root->AddComponent<UINewButtons>();
    menu->topBar = bar;
    eng::GameObject* canvas = t.MakeCanvas(scene, "Menu Canvas", 0);
    menu->canvas = canvas->GetComponent<eng::Canvas>();
    // Scaled by height: a wide phone gets more room at the sides, never a cut-off top or bottom.
    menu->canvas->matchWidthOrHeight = 1;
    BuildHomeScreen(scene, canvas->transform(), *menu, *bar);
    BuildModeSelection(scene, canvas->transform(), *menu);
    BuildLevelScreen(scene, canvas->transform(), *menu);
    TopBarPanels(scene, canvas->transform(), *menu, *bar);
    BuildSettingsPanel(scene, canvas->transform(), *menu, *bar);
    // Enter does nothing over these (they have no one main button), rather than press one under.
    for (eng::GameObject* screen :
         {menu->settingsPanel.Get(), menu->garage.Get(), bar->_companyEditPanel.Get()})
        menu->enterActions.insert(menu->enterActions.begin(), {screen, {}});
    BuildMenuDialogs(scene, *menu);
    ClearTheRectangleCorner(*menu);
}
