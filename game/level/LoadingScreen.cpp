/*
 * Builds the loading overlay on a canvas of its own and returns pointers to the parts a caller
 * changes during a load; the objects themselves live in the scene.
 */
#include "game/level/LoadingScreen.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

LoadingScreen BuildLoadingScreen(eng::Scene& s) {
    using Style = eng::Theme::TextStyle;
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    auto rt = [](eng::GameObject* go) { return eng::RectTransform::Of(go); };
    // Above every other canvas of a scene.
    eng::GameObject* canvas = t.MakeCanvas(s, "Loading Canvas", 50);
    LoadingScreen out;
    out.screen = eng::CreateUiObject(s, "Loading", canvas->transform());
    rt(out.screen)->Stretch();
    out.screen->AddComponent<eng::Image>()->color = p.primaryDark;
    eng::Text* title =
        t.MakeLabel(out.screen->transform(), "Loading Title", "LOADING", Style::Title);
    rt(title->gameObject())->Place({0.5f, 0.5f}, {0, 120}, {900, 140});
    title->color = p.textLight;
    out.bar = t.MakeFillBar(out.screen->transform(), "Loading Bar", {900, 56}, p.accent, 0);
    // The returned image is the fill inside the bar, so its parent is placed to move the bar as a
    // whole.
    rt(out.bar->transform()->parent()->gameObject())->Place({0.5f, 0.5f}, {0, -20}, {900, 56});
    out.percent = t.MakeLabel(out.screen->transform(), "Loading Percent", "0%", Style::Heading);
    rt(out.percent->gameObject())->Place({0.5f, 0.5f}, {0, -110}, {400, 80});
    out.percent->color = p.textLight;
    // Hides the panel but not its canvas, so showing it again takes just SetActive(true) on the
    // returned screen.
    out.screen->SetActive(false);
    return out;
}
