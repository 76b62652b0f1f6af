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
#include "game/platform/AdSpace.h"

using menu_ui::Centre;

namespace {

// The home screen's top bar is 170 units tall; the screens start just under it and end above
// the banner advert's strip.
constexpr float kUnderTopBar = 170;
constexpr float kAboveBanner = ad_space::kAboveBanner;
// The shortest room between them, on a 16:9 canvas (a taller one only adds room).
constexpr float kShortestArea = 1080 - kUnderTopBar - kAboveBanner;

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

/// Scales a panel of the screen down, about its pivot, until it is no taller than the room.
void FitHeight(eng::GameObject* area, std::string_view path, float room) {
    eng::Transform* panel = area->transform()->Find(path);
    const eng::RectTransform* rt = panel ? eng::RectTransform::Of(panel->gameObject()) : nullptr;
    if (!rt || rt->sizeDelta.y <= room) return;
    const float s = room / rt->sizeDelta.y;
    panel->SetLocalScale(eng::Vec3(s, s, 1));
}

}  // namespace

eng::GameObject* BuildDriversPanel(eng::Transform* parent, std::function<void()> close) {
    eng::GameObject* area =
        ScreenArea(parent, "Drivers Panel", kUnderTopBar, kAboveBanner, std::move(close), false);
    BuildDriversScreen(eng::Engine::Current(), *area);
    // The drivers' cards, the routes and the question who drives one are drawn for a taller
    // room; smaller, they keep their look and stay clear of the top bar and the banner.
    for (const char* panel : {"Drivers Screen/Company Drivers", "Drivers Screen/Routes",
                              "Drivers Screen/Available Drivers Panel/Available Drivers Dialog"})
        FitHeight(area, panel, kShortestArea - 12);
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
