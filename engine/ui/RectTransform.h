#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Scene;
class GameObject;
class Transform;
class UiPart;
class Graphic;
class Canvas;
class CanvasGroup;
class Mask;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class Selectable;

/// Places a UI element inside its parent's rectangle: anchors (fractions of the parent),
/// pivot (fraction of itself), size delta and anchored position, in canvas units (reference
/// pixels). Sits beside the engine Transform, whose hierarchy gives the parent and the draw
/// order (later children draw on top); the Transform's z rotation and x/y scale turn and scale
/// the element about its pivot, and its local x/y position is added as an extra offset.
/// The computed rectangle is refreshed once per frame by the UI system (and by
/// Canvas::ForceUpdateCanvases()).
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    /// Lower-left corner relative to the lower-left anchor; derived from the fields above.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    /// Fills the parent with the given margins (left, bottom, right, top) in canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Anchors and pivot at one point of the parent (e.g. (0, 1) = top-left), at an offset.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // Results of the last layout pass.
    /// Own rectangle in local units, pivot at the origin.
    UiRect rect() const { return rect_; }
    /// Maps local units to screen pixels (origin bottom-left).
    const UiMatrix& localToScreen() const { return toScreen_; }
    /// Screen-pixel bounds of the element.
    UiRect screenRect() const;
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen_.Inverse().Apply(screen); }
    bool ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }
    /// Canvas-group results: product of alphas, and whether input reaches this element.
    float groupAlpha() const { return alpha_; }
    bool groupInteractable() const { return interactable_; }
    bool groupBlocksRaycasts() const { return blocks_; }
    /// Screen clip from the masks above (and the element's own mask for its children).
    const UiClip& clip() const { return clip_; }
    /// The canvas this element is drawn on (nearest Canvas above or on it).
    Canvas* canvas() const { return drawCanvas_; }
    /// True when the last layout pass reached this element (active, under an enabled canvas).
    bool laidOut() const;

    /// The RectTransform on `go`, or null.
    static RectTransform* Of(const GameObject* go);

    // Parts found on this object; maintained by the parts as they are enabled and disabled.
    Graphic* graphic() const { return graphic_; }
    Selectable* selectable() const { return selectable_; }
    LayoutElement* layoutElement() const { return layoutElement_; }
    Canvas* ownCanvas() const { return canvas_; }

private:
    friend class UiPart;
    friend class UiSystem;
    friend class LayoutGroup;
    void Attach(UiPart* part);
    void Detach(UiPart* part);
    void EngineEnable() override;
    void EngineDisable() override;

    Graphic* graphic_ = nullptr;
    Canvas* canvas_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Mask* mask_ = nullptr;
    LayoutGroup* layout_ = nullptr;
    LayoutElement* layoutElement_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    Selectable* selectable_ = nullptr;

    UiRect rect_;
    UiMatrix toScreen_;
    UiClip clip_;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_ = true;
    Canvas* drawCanvas_ = nullptr;
    uint64_t pass_ = 0;
};

/// Creates an active UI object with a RectTransform under `parent` (a canvas or another element).
GameObject* CreateUiObject(Scene& scene, std::string name, Transform* parent);

/// Base of every UI component: finds the object's RectTransform when enabled and registers
/// with it. Add the RectTransform first (CreateUiObject does).
class UiPart : public Component {
public:
    RectTransform* rectTransform() const { return rect_; }

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class RectTransform;
    RectTransform* rect_ = nullptr;
};

}  // namespace eng
