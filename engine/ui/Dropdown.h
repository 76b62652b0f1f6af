#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTexture.h"

namespace eng {

class Text;
class Font;

/// Picks one of a list of options. A click opens the list under (or above) the control, on
/// top of everything; choosing an item sets value, updates the caption and raises
/// onValueChanged; a click outside the list closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    SceneEvent<int> onValueChanged;
    /// Shows the chosen option's text.
    Ref<Text> captionText;

    // Look of the opened list.
    float itemHeight = 72;
    float listFontSize = 34;
    std::shared_ptr<Font> listFont;
    Vec4 listColor{1, 1, 1, 1};
    Vec4 itemColor{1, 1, 1, 0};
    Vec4 selectedItemColor{0.85f, 0.92f, 1, 1};
    Vec4 itemTextColor{0.15f, 0.18f, 0.25f, 1};
    Sprite listSprite;
    /// Drawn under the list, `listShadowMargin` units larger on each side (no texture: none).
    Sprite listShadow;
    Vec4 listShadowColor{0, 0, 0, 0.3f};
    float listShadowMargin = 14;

    int value() const { return value_; }
    /// Clamped to the options; a change raises onValueChanged.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The opened list's item buttons (empty when closed), for tests and tooling.
    std::vector<GameObject*> ListItems() const;

    void OnPointerClick(PointerEventData& e) override;
    void UiUpdate(RectTransform& rt) override;

protected:
    void EngineDisable() override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    std::vector<Ref<GameObject>> items_;
};

}  // namespace eng
