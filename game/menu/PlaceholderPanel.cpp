/*
 * Builds a themed panel with a header, one large icon and a close button, and returns the panel
 * object. The caller's callback is moved into the close button's listener; nothing here hides the
 * panel on a click, so that is up to the callback.
 */
#include "game/menu/PlaceholderPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/menu/MenuUi.h"

using menu_ui::Centre;

eng::GameObject* BuildTitledPanel(eng::Transform* parent, std::string_view name,
                                  std::string_view title, std::string_view icon, bool full,
                                  std::function<void()> close) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    // Clear of the top bar above and the banner below.
    const eng::Vec2 size = full ? eng::Vec2{1760, 860} : eng::Vec2{1300, 720};
    eng::GameObject* panel = t.MakePanel(parent, std::string(name), size, p.panel, 48);
    auto* rt = eng::RectTransform::Of(panel);
    // Positive y is up. Centred on a 1080 high canvas, the full size leaves 540 - 430 - 20 = 90
    // units above and 130 below; the smaller one leaves 220 above and 140 below.
    rt->anchoredPosition = full ? eng::Vec2{0, 20} : eng::Vec2{0, -40};
    t.MakeHeader(panel, title, p.primary, 120);
    eng::Text* mark =
        t.MakeIcon(panel->transform(), std::string(name) + " Icon", icon, 220, p.track);
    Centre(eng::RectTransform::Of(mark->gameObject()), {0.5f, 0.5f}, {0, -40}, {260, 260});
    eng::Button* x = t.MakeIconButton(panel->transform(), std::string(name) + " Close Button",
                                      "close", p.danger, p.dangerDark, 96);
    Centre(eng::RectTransform::Of(x->gameObject()), {1, 1}, {-12, -12}, {96, 96});
    // Pivoting on its own top right corner keeps the whole button 12 units inside the panel.
    eng::RectTransform::Of(x->gameObject())->pivot = {1, 1};
    x->onClick.AddPersistentListener(std::move(close));
    return panel;
}
