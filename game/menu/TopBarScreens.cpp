#include "game/menu/TopBarScreens.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "game/company/CompanyProfileScreen.h"
#include "game/company/DriversScreen.h"
#include "game/garage/GarageScreen.h"
#include "game/menu/MenuUi.h"

using menu_ui::Centre;

namespace {

// The home screen's top bar is 170 units tall; the screens start just under it. The drivers'
// two panels need the full height below it; the company panel ends above the banner strip.
constexpr float kUnderTopBar = 170;
constexpr float kAboveBanner = 100;

eng::GameObject* ScreenArea(eng::Transform* parent, std::string name, float top, float bottom,
                            std::function<void()> close, bool closeOnLeft) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* area = eng::CreateUiObject(*parent->gameObject()->scene(), name, parent);
    eng::RectTransform::Of(area)->Stretch(0, bottom, 0, top);
    eng::Button* x = closeOnLeft ? t.MakeIconButton(area->transform(), name + " Close Button",
                                                    "arrow_back", p.primary, p.primaryDark, 110)
                                 : t.MakeIconButton(area->transform(), name + " Close Button",
                                                    "close", p.danger, p.dangerDark, 96);
    x->onClick.AddPersistentListener(std::move(close));
    area->SetActive(false);
    return area;
}

/// Puts the close button on top of what the screen drew, in the given corner of `holder` (the
/// screen's own panel where it has one, else the area).
void PlaceClose(eng::GameObject* area, const std::string& name, eng::Vec2 corner, eng::Vec2 offset,
                std::string_view holder = {}) {
    eng::Transform* x = area->transform()->Find(name + " Close Button");
    if (!x) return;
    if (eng::Transform* h = holder.empty() ? nullptr : area->transform()->Find(holder))
        x->SetParent(h, false);
    x->SetAsLastSibling();
    auto* rt = eng::RectTransform::Of(x->gameObject());
    Centre(rt, corner, offset, {110, 110});
    rt->pivot = corner;
}

}  // namespace

eng::GameObject* BuildDriversPanel(eng::Transform* parent, std::function<void()> close) {
    eng::GameObject* area =
        ScreenArea(parent, "Drivers Panel", kUnderTopBar, 0, std::move(close), false);
    BuildDriversScreen(eng::Engine::Current(), *area);
    PlaceClose(area, "Drivers Panel", {1, 1}, {-16, -8});
    return area;
}

eng::GameObject* BuildCompanyPanel(eng::Transform* parent, std::function<void()> close) {
    eng::GameObject* area =
        ScreenArea(parent, "Company Panel", kUnderTopBar, kAboveBanner, std::move(close), false);
    BuildCompanyProfileScreen(eng::Engine::Current(), *area);
    PlaceClose(area, "Company Panel", {1, 1}, {-12, -12},
               "Company Profile Screen/Company Info Panel");
    return area;
}

eng::GameObject* BuildGaragePanel(eng::Transform* parent, std::function<void()> close) {
    eng::GameObject* area = ScreenArea(parent, "Garage Panel", 0, 0, std::move(close), true);
    BuildGarageScreen(eng::Engine::Current(), *area);
    PlaceClose(area, "Garage Panel", {0, 1}, {24, -24});
    area->SetActive(true);  // the garage object around it opens and closes
    return area;
}
