/*
 * Builds the health widgets of the HUD and the panel for a broken-down bus, using the shared theme
 * for colours and fonts. Each function creates its objects under the given parent and returns the
 * pieces the caller has to keep. No click listeners are added here, so the caller must wire the
 * returned buttons. The remark line and the crane panel start hidden and have to be activated when
 * needed.
 */
#include "game/road/HealthHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/road/AdvertNotice.h"
#include "game/road/HealthManager.h"

namespace {

using eng::Theme;
using Style = eng::Theme::TextStyle;

eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

}  // namespace

// The bar starts full, with a fill of 1, which matches the starting health in HealthManager. Only
// the fill image is returned, since that is the part HealthManager reads and changes.
eng::Image* BuildHealthBar(eng::Transform* hud) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    // Under the cash pill, left of the bus buttons' column.
    eng::GameObject* pill = t.MakePanel(hud, "Health Bar", {300, 60}, p.panel, 30);
    Rt(pill)->Place({1, 1}, {-180, -148}, {300, 60});
    eng::Text* heart = t.MakeIcon(pill->transform(), "Health Icon", "favorite", 44, p.danger);
    Rt(heart->gameObject())->Place({0, 0.5f}, {12, 0}, {44, 44});
    eng::Image* fill = t.MakeFillBar(pill->transform(), "Health Fill", {220, 24}, p.danger, 1);
    // The returned image is the inner fill, so its parent is placed instead; that moves the bar as
    // a whole and leaves the fill free to shrink inside it.
    Rt(fill->transform()->parent()->gameObject())->Place({1, 0.5f}, {-18, 0}, {220, 24});
    return fill;
}

eng::Button* BuildCraneButton(eng::Transform* hud) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Button* b = t.MakeIconButton(hud, "Crane Button", "build", p.accent, p.accentDark, 100);
    Rt(b->gameObject())->Place({1, 1}, {-440, -38}, {100, 100});
    return b;
}

// The text is empty and its object inactive, so a caller must set the words and also activate the
// object to show a remark.
eng::Text* BuildDialogueText(eng::Transform* hud) {
    const Theme& t = Theme::Get();
    eng::Text* text = t.MakeLabel(hud, "Dialogue Text", "", Style::Heading);
    Rt(text->gameObject())->Place({0.5f, 0.5f}, {0, 230}, {1200, 90});
    text->color = t.palette.textLight;
    text->gameObject()->SetActive(false);
    return text;
}

// The screen object stretches over the canvas and holds the backdrop and the box, so switching
// that one object shows or hides them together.
CranePanel BuildCranePanel(eng::Transform* canvas) {
    const Theme& t = Theme::Get();
    const auto& p = t.palette;
    eng::Scene& s = *canvas->gameObject()->scene();
    CranePanel out;
    out.screen = eng::CreateUiObject(s, "Crane Panel", canvas);
    Rt(out.screen)->Stretch();
    t.MakeBackdrop(out.screen->transform(), "Crane Panel Backdrop");
    eng::GameObject* panel =
        t.MakePanel(out.screen->transform(), "Crane Panel Box", {900, 560}, p.panel, 48);
    t.MakeHeader(panel, "BUS BROKEN DOWN", p.danger, 130);
    eng::Text* body =
        t.MakeLabel(panel->transform(), "Crane Panel Text",
                    "The crane can tow the bus to a garage and mend it.", Style::Body);
    Rt(body->gameObject())->Place({0.5f, 1}, {0, -170}, {800, 120});
    // The label takes its amount from kRestoreCost, the same constant ResetHealth compares with
    // the balance, so the price shown and the price required stay equal. It reads "Repair 2000".
    out.pay = t.MakeTextButton(panel->transform(), "Repair Button",
                               "Repair " + std::to_string(HealthManager::kRestoreCost), p.success,
                               p.successDark, {340, 120});
    // The centres lie 380 apart, at -190 and 190, so buttons 340 wide leave a gap of 40 between
    // them.
    Rt(out.pay->gameObject())->Place({0.5f, 0}, {-190, 60}, {340, 120});
    out.advert = t.MakeTextButton(panel->transform(), "Repair Advert Button", "Watch advert",
                                  p.accent, p.accentDark, {340, 120});
    Rt(out.advert->gameObject())->Place({0.5f, 0}, {190, 60}, {340, 120});
    eng::Text* low = t.MakeLabel(panel->transform(), "Insufficient Funds Text",
                                 "Not enough cash for the repair.", Style::Body);
    Rt(low->gameObject())->Place({0.5f, 0}, {0, 200}, {800, 60});
    low->color = p.danger;
    // The object is handed out, not the text, because callers only switch the message on and off.
    out.insufficientFunds = low->gameObject();
    out.insufficientFunds->SetActive(false);
    out.advertNotice = BuildAdvertNotice(canvas, panel->transform(), "Repair Advert Notice", 270);
    // Hidden only once its children are built; the low-balance message has its own switch and
    // stays hidden when the screen is shown.
    out.screen->SetActive(false);
    return out;
}
