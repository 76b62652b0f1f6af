/*
 * Builds the look of the user interface: a few shapes are computed from distance formulas, stored
 * as sprites, and combined with fonts and palette colours into ready-made controls. The
 * constructor makes the shapes and loads the fonts once; the sprite getters return copies scaled
 * for a wanted corner radius. The Make functions build a small tree of objects under a parent,
 * usually shadow and body first and content after, then attach the component that drives it and
 * point that component at the parts it changes. Colours are copied into the parts, so a later
 * palette change affects just the controls made after it.
 */
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAtlas.h"

namespace eng {

namespace {

// The radius must stay below half the size: 60 against 64 leaves a short straight piece in the
// middle of each side, where the sliced sprite is cut.
constexpr int kRoundedSize = 128;
constexpr float kRoundedRadius = 60;
constexpr int kCircleSize = 256;
constexpr int kShadowSize = 128;
constexpr float kShadowBlur = 24;
constexpr float kShadowRadius = 40;

/// Signed distance from p to a rounded box centred at c with half size `half` and corner radius r.
float RoundedBoxDistance(Vec2 p, Vec2 c, Vec2 half, float r) {
    // Outside the box the first term measures the way to the nearest edge or corner, and inside it
    // the second term goes negative. At the centre of the 128 pixel shape q is (-4, -4), so the
    // result is 0 - 4 - 60 = -64.
    const Vec2 q = glm::abs(p - c) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

/// A shape whose coverage comes from `alphaAt(x, y)` (pixel centres, y down), put into the
/// shared atlas; a plain white square stands in if the atlas is full.
template <class Fn>
Sprite AtlasShape(int size, Fn alphaAt) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Callers may return values far outside 0 to 1, and clamping keeps the conversion to a
            // byte in range.
            const float a = std::clamp(alphaAt(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            px[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    Sprite s;
    int ax = 0, ay = 0;
    UiAtlas& atlas = UiAtlas::Shared();
    // When the shape cannot be added to the atlas, the same pixels become a texture of their own
    // and the sprite keeps its default texture coordinates.
    if (!atlas.Add(size, size, px.data(), ax, ay)) {
        s.texture = UiTexture::FromR8(size, size, px.data(), true);
        return s;
    }
    constexpr float n = UiAtlas::kSize;
    s.texture = atlas.texture();
    s.u0 = ax / n;
    s.u1 = (ax + size) / n;
    // Atlas rows count down from the top while v counts up from the bottom, so the shape's last
    // row gives v0 and its first row gives v1.
    s.v0 = 1.0f - (ay + size) / n;
    s.v1 = 1.0f - ay / n;
    return s;
}

Sprite SlicedSprite(Sprite s, float border, float pixelsPerUnit) {
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = border;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

// The parent must be non-null and its object must belong to a scene, because both are dereferenced
// without a test.
Scene& SceneOf(Transform* t) {
    return *t->gameObject()->scene();
}

// Callers use the result unchecked, so the object must already have a RectTransform.
RectTransform* Rt(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

Vec4 WithAlpha(Vec4 color, float alpha) {
    return Vec4(Vec3(color), alpha);
}

// Decorative layers pass raycast as false, so the pointer reaches the part of the control that is
// meant to receive it.
Image* AddImage(GameObject* go, const Sprite& sprite, Vec4 color, bool sliced,
                bool raycast = true) {
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

}  // namespace

// The theme is built on the first call, which is also when its shapes enter the shared atlas.
Theme& Theme::Get() {
    static Theme theme;
    return theme;
}

Theme::Theme() {
    regular = Font::FromAsset("fonts/Roboto-Regular.ttf");
    medium = Font::FromAsset("fonts/Roboto-Medium.ttf");
    bold = Font::FromAsset("fonts/Roboto-Bold.ttf");
    black = Font::FromAsset("fonts/Roboto-Black.ttf");
    icons = Icons::IconFont();

    const float half = kRoundedSize * 0.5f;
    rounded_ = AtlasShape(kRoundedSize, [&](float x, float y) {
        // Subtracting the distance from 0.5 gives an edge one pixel wide: distance -0.5 is full
        // coverage, 0 is half and 0.5 is none.
        return 0.5f - RoundedBoxDistance({x, y}, {half, half}, {half, half}, kRoundedRadius);
    });
    const float c = kCircleSize * 0.5f;
    circle_ = AtlasShape(kCircleSize, [&](float x, float y) {
        // The radius is one pixel short of the image's half size, 127 of 128, so the soft edge
        // fades out before the border of the image.
        return 0.5f - (glm::length(Vec2(x, y) - c) - (c - 1));
    });
    const float thickness = 36;
    ring_ = AtlasShape(kCircleSize, [&](float x, float y) {
        const float d = glm::length(Vec2(x, y) - c);
        // The smaller of two coverages keeps what is inside the outer radius 127 and outside the
        // inner radius 91. At distance 50 the second term is -40.5, which clamps to an empty
        // centre.
        return std::min(0.5f - (d - (c - 1)), 0.5f + (d - (c - 1 - thickness)));
    });
    const float sh = kShadowSize * 0.5f;
    shadow_ = AtlasShape(kShadowSize, [&](float x, float y) {
        // The box is inset by the blur width on every side, which leaves room for the fade. Its
        // half size of 64 - 24 = 40 equals the radius, so the source shape is a circle.
        const float d = RoundedBoxDistance({x, y}, {sh, sh}, {sh - kShadowBlur, sh - kShadowBlur},
                                           kShadowRadius);
        // The fade starts 8.4 pixels inside the shape and ends 24 pixels outside it, right at the
        // image's edge. Squaring makes it fall quickly at first and then trail off: at distance 0,
        // t is about 0.26 and the alpha about 0.55.
        const float t = std::clamp((d + kShadowBlur * 0.35f) / (kShadowBlur * 1.35f), 0.0f, 1.0f);
        return (1.0f - t) * (1.0f - t);
    });
}

// The scale maps the 60 pixel corner to the wanted radius: 40 units need 60 / 40 = 1.5 pixels per
// unit. Radii below 1 count as 1, which also avoids a division by zero.
Sprite Theme::Rounded(float radius) const {
    return SlicedSprite(rounded_, kRoundedSize * 0.5f, kRoundedRadius / std::max(1.0f, radius));
}

Sprite Theme::Pill() const {
    // At 0.001 pixels per unit the nominal border is 128000 units, far beyond a normal control, so
    // the round ends depend on the sliced image limiting its borders to the rectangle.
    return SlicedSprite(circle_, kCircleSize * 0.5f, 0.001f);
}

Sprite Theme::Circle() const {
    return circle_;
}

Sprite Theme::Ring() const {
    return ring_;
}

// Blur scales along with the radius, so callers must widen the shadow's rectangle by 24 / (40 /
// radius) units, for example 13.2 for radius 22.
Sprite Theme::Shadow(float radius) const {
    return SlicedSprite(shadow_, kShadowSize * 0.5f, kShadowRadius / std::max(1.0f, radius));
}

void Theme::Apply(Text& text, TextStyle style) const {
    // Clearing the shadow first lets a label change from a style with a shadow to one without.
    // Alignment, wrapping and best fit are left as they are.
    text.shadowColor = {0, 0, 0, 0};
    switch (style) {
        case TextStyle::Title:
            text.font = black;
            text.fontSize = 64;
            text.color = palette.textLight;
            text.shadowColor = palette.textShadow;
            text.shadowOffset = {0, -4};
            break;
        case TextStyle::Heading:
            text.font = bold;
            text.fontSize = 44;
            text.color = palette.textDark;
            break;
        case TextStyle::Body:
            text.font = medium;
            text.fontSize = 34;
            text.color = palette.textDark;
            break;
        case TextStyle::Caption:
            text.font = regular;
            text.fontSize = 28;
            text.color = palette.textMuted;
            break;
        case TextStyle::Button:
            text.font = bold;
            text.fontSize = 40;
            text.color = palette.textLight;
            text.shadowColor = WithAlpha(palette.textShadow, 0.3f);
            text.shadowOffset = {0, -3};
            break;
        case TextStyle::Number:
            text.font = black;
            text.fontSize = 48;
            text.color = palette.textDark;
            break;
    }
}

GameObject* Theme::MakeCanvas(Scene& scene, std::string name, int sortingOrder) const {
    GameObject* go = scene.CreateObject(std::move(name));
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Phones wider than 16:9 and tablets narrower than it both keep the whole layout on screen.
    canvas->expand = true;
    return go;
}

// The image gets no sprite, so the backdrop is a plain area of colour that fills its parent.
Image* Theme::MakeBackdrop(Transform* parent, std::string name) const {
    GameObject* go = CreateUiObject(SceneOf(parent), std::move(name), parent);
    Rt(go)->Stretch();
    auto* img = go->AddComponent<Image>();
    img->color = palette.backdrop;
    return img;
}

// The returned root draws nothing itself; its shadow and body are children, so content added to
// the root later follows them in the hierarchy.
GameObject* Theme::MakePanel(Transform* parent, std::string name, Vec2 size, Vec4 color,
                             float radius) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = size;
    GameObject* shadow = CreateUiObject(scene, "Shadow", root->transform());
    const float blur = kShadowBlur / (kShadowRadius / std::max(1.0f, radius));
    // The shadow grows by the blur on every side and moves down 14 units. For radius 40 the blur
    // is 24, so it reaches 38 units below the panel and 10 above.
    Rt(shadow)->Stretch(-blur, -blur - 14, -blur, -blur + 14);
    AddImage(shadow, Shadow(radius), palette.shadow, true, false);
    GameObject* body = CreateUiObject(scene, "Body", root->transform());
    Rt(body)->Stretch();
    AddImage(body, Rounded(radius), color, true);
    return root;
}

Text* Theme::MakeHeader(GameObject* panel, std::string_view title, Vec4 color, float height) const {
    Scene& scene = *panel->scene();
    GameObject* header = CreateUiObject(scene, "Header", panel->transform());
    RectTransform* rt = Rt(header);
    // The anchors span the panel's top edge and the pivot sits on it, so the band follows the
    // panel's width and hangs down by its height.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, height};
    rt->anchoredPosition = {0, 0};
    // The radius is fixed at 40, so the band's upper corners line up with a panel built with that
    // same radius.
    AddImage(header, Rounded(40), color, true, false);
    // Square off the lower corners so the band meets the panel body in a straight line.
    GameObject* lower = CreateUiObject(scene, "Lower", header->transform());
    Rt(lower)->SetAnchors({0, 0}, {1, 0.5f});
    Rt(lower)->sizeDelta = {0, 0};
    AddImage(lower, Sprite{}, color, false, false);
    Text* t = MakeLabel(header->transform(), "Title", title, TextStyle::Title);
    Rt(t->gameObject())->Stretch(24, 0, 24, 0);
    t->bestFit = true;
    // MakeLabel has already applied the Title style, so the upper bound is that style's size and
    // best fit can shrink the title but not enlarge it.
    t->bestFitMaxSize = t->fontSize;
    t->bestFitMinSize = 24;
    // With wrapping off, best fit also checks the width, so a long title shrinks on one line
    // instead of breaking.
    t->wrap = false;
    return t;
}

Text* Theme::MakeLabel(Transform* parent, std::string name, std::string_view text, TextStyle style,
                       TextAnchor alignment) const {
    GameObject* go = CreateUiObject(SceneOf(parent), std::move(name), parent);
    // This is a starting size; the controls built here stretch their labels over their own area
    // afterwards.
    Rt(go)->sizeDelta = {400, 60};
    auto* t = go->AddComponent<Text>();
    Apply(*t, style);
    t->text = std::string(text);
    t->alignment = alignment;
    // A label lets the pointer through to the control behind it unless the caller turns this back
    // on, as MakeToggle does.
    t->raycastTarget = false;
    return t;
}

Text* Theme::MakeIcon(Transform* parent, std::string name, std::string_view icon, float size,
                      Vec4 color) const {
    GameObject* go = CreateUiObject(SceneOf(parent), std::move(name), parent);
    Rt(go)->sizeDelta = {size, size};
    auto* t = go->AddComponent<Text>();
    t->font = icons;
    t->fontSize = size;
    t->color = color;
    // An icon is text in the icon font, so it takes colour, size and shadow like any label.
    t->text = Icons::Glyph(icon);
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

namespace {
/// Shadow, darker lower edge and face of a raised control; returns the face.
Image* RaisedBody(const Theme& theme, GameObject* root, const Sprite& shape, Vec4 color, Vec4 edge,
                  float depth, float shadowRadius) {
    Scene& scene = *root->scene();
    GameObject* shadow = CreateUiObject(scene, "Shadow", root->transform());
    const float blur = kShadowBlur / (kShadowRadius / std::max(1.0f, shadowRadius));
    // The sides grow by less than the full blur, and the whole shadow drops by depth + 6. With
    // depth 8 and radius 50 the blur is 30, so it extends 21 at the sides, 44 below and 16 above.
    Rt(shadow)->Stretch(-blur * 0.7f, -blur - depth - 6, -blur * 0.7f, -blur + depth + 6);
    AddImage(shadow, theme.Shadow(shadowRadius), theme.palette.shadow, true, false);
    GameObject* lower = CreateUiObject(scene, "Edge", root->transform());
    // The edge has the face's size but sits depth units lower, so a strip of that height shows
    // beneath the face.
    Rt(lower)->Stretch(0, -depth, 0, depth);
    AddImage(lower, shape, edge, true, false);
    GameObject* face = CreateUiObject(scene, "Face", root->transform());
    Rt(face)->Stretch();
    // The face is the one layer here that takes the pointer, and callers make it the targetGraphic
    // so that state tints act on it.
    return AddImage(face, shape, color, true);
}

void ButtonTints(Selectable& s) {
    // Normal is white so that the palette colour shows unchanged; the other states are greys that
    // darken it.
    s.normalColor = {1, 1, 1, 1};
    s.highlightedColor = {0.95f, 0.95f, 0.95f, 1};
    s.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    s.disabledColor = {0.62f, 0.62f, 0.62f, 1};
}
}  // namespace

Button* Theme::MakeTextButton(Transform* parent, std::string name, std::string_view label,
                              Vec4 color, Vec4 edgeColor, Vec2 size) const {
    GameObject* root = CreateUiObject(SceneOf(parent), std::move(name), parent);
    Rt(root)->sizeDelta = size;
    Image* face = RaisedBody(*this, root, Pill(), color, edgeColor, 8, size.y * 0.5f);
    Text* t = MakeLabel(root->transform(), "Label", label, TextStyle::Button);
    // Side margins of 0.35 of the height keep the label out of the round ends, and the 4 units at
    // the bottom lift it slightly.
    Rt(t->gameObject())->Stretch(size.y * 0.35f, 4, size.y * 0.35f, 0);
    t->bestFit = true;
    // The text is at most half the button's height: 30 for a height of 60, and the style's 40 from
    // a height of 80 up. Below a height of 36 the minimum of 18 wins.
    t->bestFitMaxSize = std::min(t->fontSize, size.y * 0.5f);
    t->bestFitMinSize = 18;
    t->wrap = false;
    auto* b = root->AddComponent<Button>();
    b->targetGraphic = face;
    ButtonTints(*b);
    return b;
}

Button* Theme::MakeIconButton(Transform* parent, std::string name, std::string_view icon,
                              Vec4 color, Vec4 edgeColor, float diameter) const {
    GameObject* root = CreateUiObject(SceneOf(parent), std::move(name), parent);
    Rt(root)->sizeDelta = {diameter, diameter};
    Image* face =
        RaisedBody(*this, root, Pill(), color, edgeColor, diameter * 0.07f, diameter * 0.5f);
    Text* i = MakeIcon(root->transform(), "Icon", icon, diameter * 0.56f, palette.textLight);
    // Stretching replaces the square size set by MakeIcon; the glyph stays centred through its
    // alignment.
    Rt(i->gameObject())->Stretch();
    i->shadowColor = WithAlpha(palette.textShadow, 0.25f);
    i->shadowOffset = {0, -3};
    auto* b = root->AddComponent<Button>();
    b->targetGraphic = face;
    ButtonTints(*b);
    return b;
}

Image* Theme::MakeFillBar(Transform* parent, std::string name, Vec2 size, Vec4 color,
                          float amount) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = size;
    AddImage(root, Pill(), palette.track, true, false);
    GameObject* fill = CreateUiObject(scene, "Fill", root->transform());
    // The inset keeps a rim of track visible around the fill: a height of 50 gives 6 units, and a
    // height of 20 would give 2.4 and is raised to 3.
    const float inset = std::max(3.0f, size.y * 0.12f);
    Rt(fill)->Stretch(inset, inset, inset, inset);
    Image* img = AddImage(fill, Pill(), color, false, false);
    // This replaces the simple type set by AddImage. The fill image is what the caller gets back,
    // so SetFillAmount on it updates the bar.
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(amount);
    return img;
}

Image* Theme::MakeRadialGauge(Transform* parent, std::string name, float diameter, Vec4 color,
                              float amount) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = {diameter, diameter};
    AddImage(root, Ring(), palette.track, false, false);
    GameObject* fill = CreateUiObject(scene, "Fill", root->transform());
    // The fill has the same rectangle and ring sprite as the track, so it covers the track exactly
    // where it is filled.
    Rt(fill)->Stretch();
    Image* img = AddImage(fill, Ring(), color, false, false);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillClockwise = true;
    img->SetFillAmount(amount);
    return img;
}

Slider* Theme::MakeSlider(Transform* parent, std::string name, Vec2 size, float value) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = size;
    // Cutting 0.32 of the height from top and bottom leaves a bar 0.36 as thick as the control, 18
    // units for a height of 50, while the handle uses the full height.
    const float inset = size.y * 0.32f;
    GameObject* bg = CreateUiObject(scene, "Background", root->transform());
    Rt(bg)->Stretch(0, inset, 0, inset);
    AddImage(bg, Pill(), palette.track, true);
    GameObject* area = CreateUiObject(scene, "Fill Area", root->transform());
    Rt(area)->Stretch(0, inset, 0, inset);
    GameObject* fill = CreateUiObject(scene, "Fill", area->transform());
    // With a zero sizeDelta the fill's extent comes from its anchors alone, inside an area that
    // matches the background.
    Rt(fill)->sizeDelta = {0, 0};
    AddImage(fill, Pill(), palette.primary, true, false);
    GameObject* slide = CreateUiObject(scene, "Handle Slide Area", root->transform());
    Rt(slide)->Stretch();
    GameObject* handle = CreateUiObject(scene, "Handle", slide->transform());
    Rt(handle)->sizeDelta = {size.y, 0};
    Image* knob = AddImage(handle, Circle(), palette.panel, false);
    knob->preserveAspect = true;
    GameObject* dot = CreateUiObject(scene, "Dot", handle->transform());
    Rt(dot)->Stretch(size.y * 0.22f, size.y * 0.22f, size.y * 0.22f, size.y * 0.22f);
    Image* dotImage = AddImage(dot, Circle(), palette.primary, false, false);
    dotImage->preserveAspect = true;
    GameObject* ringGo = CreateUiObject(scene, "Outline", handle->transform());
    Rt(ringGo)->Stretch();
    Image* ring = AddImage(ringGo, Ring(), palette.track, false, false);
    ring->preserveAspect = true;
    auto* s = root->AddComponent<Slider>();
    s->fillRect = Rt(fill);
    s->handleRect = Rt(handle);
    s->targetGraphic = knob;
    ButtonTints(*s);
    // The rectangles are assigned first, and no event is raised while building. The range is still
    // the default 0 to 1 here, so value is a position along that range.
    s->SetValueWithoutNotify(value);
    return s;
}

Toggle* Theme::MakeToggle(Transform* parent, std::string name, std::string_view label,
                          bool on) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = {420, 72};
    GameObject* box = CreateUiObject(scene, "Box", root->transform());
    Rt(box)->Place({0, 0.5f}, {0, 0}, {64, 64});
    Image* boxImage = AddImage(box, Rounded(16), palette.track, true);
    GameObject* check = CreateUiObject(scene, "Checkmark", box->transform());
    Rt(check)->Stretch();
    Image* checkImage = AddImage(check, Rounded(16), palette.success, true, false);
    // The tick and its square lie over the box, and the group lets the pointer through to the box
    // beneath.
    check->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Text* tick = MakeIcon(check->transform(), "Icon", "check", 50, palette.textLight);
    Rt(tick->gameObject())->Stretch();
    Text* t = MakeLabel(root->transform(), "Label", label, TextStyle::Body, TextAnchor::MiddleLeft);
    // The left margin is the box's 64 units plus a gap of 24.
    Rt(t->gameObject())->Stretch(88, 0, 0, 0);
    // Making the label a target again extends the area that can be pressed from the box to the
    // words.
    t->raycastTarget = true;
    auto* toggle = root->AddComponent<Toggle>();
    toggle->targetGraphic = boxImage;
    toggle->graphic = checkImage;
    ButtonTints(*toggle);
    // The starting state is set after graphic is assigned and without an event, so building a
    // toggle does not look like a user's choice.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Dropdown* Theme::MakeDropdown(Transform* parent, std::string name, std::vector<std::string> options,
                              Vec2 size) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = size;
    Image* face = RaisedBody(*this, root, Rounded(22), palette.panelAlt, palette.track, 6, 22);
    Text* caption =
        MakeLabel(root->transform(), "Label", "", TextStyle::Body, TextAnchor::MiddleLeft);
    // The right margin equals the control's height, which leaves room for the arrow: at height 70
    // the arrow takes 42 units plus 16 from the edge.
    Rt(caption->gameObject())->Stretch(28, 0, size.y, 0);
    caption->wrap = false;
    Text* arrow =
        MakeIcon(root->transform(), "Arrow", "expand_more", size.y * 0.6f, palette.primary);
    Rt(arrow->gameObject())->Place({1, 0.5f}, {-16, 0}, {size.y * 0.6f, size.y * 0.6f});
    auto* d = root->AddComponent<Dropdown>();
    d->targetGraphic = face;
    ButtonTints(*d);
    d->captionText = caption;
    d->options = std::move(options);
    d->listSprite = Rounded(22);
    d->listShadow = Shadow(22);
    d->listShadowColor = palette.shadow;
    // This is the blur margin of Shadow(22), 13.2 units; it must change together with the radius
    // used for listShadow.
    d->listShadowMargin = kShadowBlur / (kShadowRadius / 22.0f);
    d->listFont = medium;
    // Rows are a little lower than the control but at least 60 units: a height of 80 gives 68,
    // while 60 would give 51 and is raised.
    d->itemHeight = std::max(60.0f, size.y * 0.85f);
    d->itemTextColor = palette.textDark;
    d->selectedItemColor = palette.selection;
    // The caption was created empty, so this call must come after captionText and options are set.
    d->RefreshShownValue();
    return d;
}

InputField* Theme::MakeInputField(Transform* parent, std::string name, std::string_view placeholder,
                                  Vec2 size) const {
    Scene& scene = SceneOf(parent);
    GameObject* root = CreateUiObject(scene, std::move(name), parent);
    Rt(root)->sizeDelta = size;
    // The border is white and takes its colour from the state tint: grey, blue while editing.
    Image* border = AddImage(root, Rounded(22), {1, 1, 1, 1}, true);
    GameObject* inner = CreateUiObject(scene, "Inner", root->transform());
    Rt(inner)->Stretch(4, 4, 4, 4);
    // The inner panel covers all but a 4 unit rim of the border, and its smaller radius keeps the
    // rim even around the corners.
    AddImage(inner, Rounded(19), palette.panel, true, false);
    GameObject* area = CreateUiObject(scene, "Text Area", root->transform());
    Rt(area)->Stretch(28, 0, 28, 0);
    area->AddComponent<Mask>();  // a long entry stays inside the box
    Text* hint = MakeLabel(area->transform(), "Placeholder", placeholder, TextStyle::Body,
                           TextAnchor::MiddleLeft);
    Rt(hint->gameObject())->Stretch();
    hint->color = palette.textMuted;
    hint->font = regular;
    hint->wrap = false;
    Text* text = MakeLabel(area->transform(), "Text", "", TextStyle::Body, TextAnchor::MiddleLeft);
    Rt(text->gameObject())->Stretch();
    text->wrap = false;
    GameObject* caretGo = CreateUiObject(scene, "Caret", area->transform());
    // The caret layer fills the same area as the text, so both share one coordinate space and are
    // clipped by the same mask.
    Rt(caretGo)->Stretch();
    auto* caret = caretGo->AddComponent<InputCaret>();
    caret->raycastTarget = false;
    auto* field = root->AddComponent<InputField>();
    field->targetGraphic = border;
    // These are real colours rather than the near-white factors of ButtonTints, because the border
    // image itself is white.
    field->normalColor = palette.track;
    field->highlightedColor = palette.track * Vec4(0.94f, 0.94f, 0.94f, 1);
    field->pressedColor = palette.primary;
    field->focusedColor = palette.primary;
    field->disabledColor = palette.track * Vec4(1, 1, 1, 0.6f);
    field->textComponent = text;
    field->placeholder = hint;
    field->caretColor = palette.primary;
    // The caret is created before the field because its object belongs to the text area, so the
    // link back is made last.
    caret->field = field;
    return field;
}

}  // namespace eng
