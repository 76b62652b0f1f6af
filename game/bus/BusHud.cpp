#include "game/bus/BusHud.h"

#include <iterator>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "game/bus/BusSpawnManager.h"

namespace {

using Handler = void (BusSpawnManager::*)();

struct HudButton {
    const char* name;
    const char* icon;
    Handler handler;
    bool accent;
};

const HudButton kButtons[] = {
    {"Head Lights Button", "highlight", &BusSpawnManager::BTNToggleHeadLights, false},
    {"Left Indicator Button", "arrow_back", &BusSpawnManager::BTNToggleONIndicatorleft, false},
    {"Right Indicator Button", "arrow_forward", &BusSpawnManager::BTNToggleONIndicatorRight, false},
    {"Hazard Lights Button", "warning", &BusSpawnManager::ToggleHazardLights, true},
    {"First Person Button", "videocam", &BusSpawnManager::BTNToggleHands, false},
};

}  // namespace

eng::GameObject* BuildBusHud(eng::Scene& scene, BusSpawnManager& manager) {
    eng::GameObject* hud = scene.Find("HUD", true);
    if (!hud) return nullptr;
    const eng::Theme& theme = eng::Theme::Get();
    const auto& p = theme.palette;
    // The touch area goes to the back so it never covers another HUD control.
    eng::GameObject* touch = eng::CreateUiObject(scene, "Touch Screen", hud->transform());
    eng::RectTransform::Of(touch)->Stretch();
    touch->transform()->SetAsFirstSibling();
    manager._touchScreen = touch;

    eng::GameObject* column = eng::CreateUiObject(scene, "Bus Controls", hud->transform());
    const float size = 104, gap = 18;
    const float height = (size + gap) * static_cast<float>(std::size(kButtons));
    // Down the right edge, under the cash pill: the left edge holds the pause button and the map.
    eng::RectTransform::Of(column)->Place({1, 1}, {-60, -170}, {size, height});
    eng::Ref<BusSpawnManager> ref(&manager);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const HudButton& b = kButtons[i];
        eng::Button* button = theme.MakeIconButton(column->transform(), b.name, b.icon,
                                                   b.accent ? p.accent : p.primary,
                                                   b.accent ? p.accentDark : p.primaryDark, size);
        eng::RectTransform::Of(button->gameObject())
            ->Place({0.5f, 1}, {0, -(size + gap) * static_cast<float>(i)}, {size, size});
        const Handler handler = b.handler;
        button->onClick.AddPersistentListener([ref, handler] {
            if (BusSpawnManager* m = ref.Get()) (m->*handler)();
        });
    }
    return column;
}
