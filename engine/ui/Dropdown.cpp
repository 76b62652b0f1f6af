/*
 * Opens the options as a temporary object tree under the outermost canvas and turns a click on an
 * item into a new value. Show() builds a blocker over the whole canvas, then an optional shadow,
 * the panel and one button per option. A set list_ means the list is open; Hide() clears it
 * together with items_, after a choice, a click outside, or the control being disabled or no
 * longer interactable. Set() is the one place that changes value_: it clamps, refreshes the
 * caption and then notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
RectTransform* RootCanvasRect(Transform* t) {
    // Overwritten at each canvas on the way up, so the last one found, the outermost, wins. Stays
    // null when there is no canvas at or above t.
    RectTransform* root = nullptr;
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) root = RectTransform::Of(t->gameObject());
    return root;
}
}  // namespace

void Dropdown::Set(int v, bool notify) {
    // An empty list needs its own case because std::clamp requires the upper bound not to be below
    // the lower one. With three options, 7 becomes 2 and -4 becomes 0.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping, so an out-of-range request that lands on the current value raises
    // no event. The caption is refreshed either way, since the option texts may have changed.
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get())
        t->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_]
                                                                           : std::string();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

std::vector<GameObject*> Dropdown::ListItems() const {
    std::vector<GameObject*> out;
    for (const auto& r : items_)
        if (r) out.push_back(r.Get());
    return out;
}

void Dropdown::Show() {
    if (list_ || options.empty()) return;
    RectTransform* root = RootCanvasRect(transform());
    RectTransform* self = rectTransform();
    if (!root || !self) return;
    Scene& scene = *gameObject()->scene();

    // A full-canvas blocker above everything: a click on it (outside the items) closes the list.
    GameObject* list = CreateUiObject(scene, "Dropdown List", root->transform());
    list->GetComponent<RectTransform>()->Stretch();
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 30000;
    // Invisible at alpha 0, but it gives the blocker a graphic for the pointer to hit.
    list->AddComponent<Image>()->color = {0, 0, 0, 0};
    list->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    list_ = list;

    // The panel hangs below the control, or above it when there is no room below.
    const UiRect own = self->screenRect();
    // screenRect() is in pixels while the list is sized in root canvas units. The fallback to 1
    // avoids dividing by a zero scale.
    const float scale = root->localToScreen().scaleX() > 0 ? root->localToScreen().scaleX() : 1.0f;
    const float width = own.w / scale;
    // The extra 16 is 8 units of padding above and below the items: three items of 72 give 232.
    const float height = itemHeight * static_cast<float>(options.size()) + 16;
    Vec2 corner = root->ScreenToLocal({own.x, own.y});
    bool above = false;
    // Screen y grows upward, so own.y is the control's lower edge. A list 232 high at scale 2
    // needs 464 pixels; with own.y at 400 it does not fit and opens above.
    if (own.y - height * scale < 0) {
        corner = root->ScreenToLocal({own.x, own.yMax()});
        above = true;
    }
    // The pivot is the list corner next to the control, bottom left above it and top left below
    // it, so the list grows away from the control.
    const Vec2 pivot = above ? Vec2(0, 0) : Vec2(0, 1);
    const Vec2 at = corner + Vec2(0, above ? 6.0f : -6.0f);
    if (listShadow.texture) {
        const float m = listShadowMargin;
        GameObject* shadow = CreateUiObject(scene, "Shadow", list->transform());
        auto* srt = shadow->GetComponent<RectTransform>();
        srt->anchorMin = srt->anchorMax = {0.5f, 0.5f};
        srt->pivot = pivot;
        // The pivot terms keep the margin even on both sides for either pivot, and the last term
        // lowers the shadow a little. With m = 14 and pivot (0, 1) the offset is (-14, 5.6).
        srt->anchoredPosition = at + Vec2(-m + 2 * m * pivot.x, -m + 2 * m * pivot.y - m * 0.6f);
        srt->sizeDelta = {width + 2 * m, height + 2 * m};
        auto* img = shadow->AddComponent<Image>();
        img->sprite = listShadow;
        img->type = Image::Type::Sliced;
        img->color = listShadowColor;
        // Lets a click on the shadow fall through to the blocker, which closes the list.
        img->raycastTarget = false;
    }
    GameObject* panel = CreateUiObject(scene, "Panel", list->transform());
    auto* prt = panel->GetComponent<RectTransform>();
    prt->anchorMin = prt->anchorMax = {0.5f, 0.5f};
    prt->pivot = pivot;
    prt->anchoredPosition = at;
    prt->sizeDelta = {width, height};
    auto* bg = panel->AddComponent<Image>();
    bg->sprite = listSprite;
    bg->type = listSprite.HasBorder() ? Image::Type::Sliced : Image::Type::Simple;
    bg->color = listColor;

    items_.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = CreateUiObject(scene, "Item " + std::to_string(i) + ": " + options[i],
                                          panel->transform());
        auto* irt = item->GetComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        irt->sizeDelta = {-16, itemHeight};
        // Counted down from the panel's top edge: with a height of 72, item 2 starts at -152.
        irt->anchoredPosition = {0, -8 - itemHeight * static_cast<float>(i)};
        auto* img = item->AddComponent<Image>();
        img->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        auto* button = item->AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->onClick.AddListener([this, index] {
            // Closes first, so listeners of onValueChanged already find IsExpanded() false and may
            // open the list again.
            Hide();
            SetValue(index);
        });
        GameObject* label = CreateUiObject(scene, "Label", item->transform());
        label->GetComponent<RectTransform>()->Stretch(24, 0, 16, 0);
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->font = listFont;
        text->fontSize = listFontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->wrap = false;
        text->raycastTarget = false;
        items_.push_back(item);
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) {
        list->SetActive(false);
        Destroy(list);
    }
    list_ = nullptr;
    items_.clear();
}

void Dropdown::UiUpdate(RectTransform& rt) {
    Selectable::UiUpdate(rt);
    // The items are buttons under the root canvas, so they do not follow this control's own
    // interactable state.
    if (list_ && !IsInteractable()) Hide();
}

void Dropdown::EngineDisable() {
    // The list is not a child of this control, so disabling the control would leave it on screen,
    // with click listeners that still hold `this`.
    Hide();
    Selectable::EngineDisable();
}

}  // namespace eng
