/*
 * Builds the badge as a stack of UI images on one square canvas: the matte at the back, then the
 * dark edge, the face over it and the glyph on the face. Colours come from the theme's palette at
 * build time, so the palette has to be set beforehand.
 */
#include "tools/icon/BusBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace {

// Icon themes leave a little air around the artwork; the lower edge is the button's depth.
constexpr float kBadgeSide = 236;
constexpr float kRadius = 54;
constexpr float kDepth = 12;
constexpr float kGlyph = 168;

eng::Image* Fill(eng::GameObject* go, const eng::Sprite& sprite, eng::Vec4 color) {
    auto* img = go->AddComponent<eng::Image>();
    img->sprite = sprite;
    // Slicing keeps the rounded corners at their own size while the middle stretches to fill the
    // rectangle.
    img->type = eng::Image::Type::Sliced;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

}  // namespace

void BuildBusBadge(eng::Scene& scene) {
    const eng::Theme& theme = eng::Theme::Get();
    const auto& p = theme.palette;
    eng::GameObject* canvas = theme.MakeCanvas(scene, "Badge Canvas");
    canvas->GetComponent<eng::Canvas>()->referenceResolution = {kBadgeUnits, kBadgeUnits};

    eng::GameObject* matte = eng::CreateUiObject(scene, "Matte", canvas->transform());
    eng::RectTransform::Of(matte)->Stretch();
    auto* bg = matte->AddComponent<eng::Image>();
    bg->color = {0, 0, 0, 1};
    bg->raycastTarget = false;

    eng::GameObject* badge = eng::CreateUiObject(scene, "Badge", canvas->transform());
    // A side of 236 centred in 256 units leaves a margin of 10 all round.
    eng::RectTransform::Of(badge)->Place({0.5f, 0.5f}, {0, 0}, {kBadgeSide, kBadgeSide});
    eng::GameObject* edge = eng::CreateUiObject(scene, "Edge", badge->transform());
    // Edge and face are inset by kDepth at opposite ends, so each is 236 - 12 = 224 high and a
    // 12-unit strip of the edge shows below the face.
    eng::RectTransform::Of(edge)->Stretch(0, 0, 0, kDepth);
    Fill(edge, theme.Rounded(kRadius), p.primaryDark);
    eng::GameObject* face = eng::CreateUiObject(scene, "Face", badge->transform());
    eng::RectTransform::Of(face)->Stretch(0, kDepth, 0, 0);
    Fill(face, theme.Rounded(kRadius), p.primary);

    eng::Text* bus =
        theme.MakeIcon(face->transform(), "Bus", "directions_bus", kGlyph, p.textLight);
    eng::RectTransform::Of(bus->gameObject())->Stretch();
    bus->shadowColor = p.textShadow;
    bus->shadowOffset = {0, -5};
}
