#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {

/// A scroll view: dragging (or the mouse wheel) moves `content`, a child larger than this
/// object's rectangle, and keeps it covering the view. Put a Mask on the same object to clip.
/// Buttons inside still click; a drag past the threshold scrolls instead.
class ScrollRect final : public UiPart,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units moved per wheel step.
    float scrollSensitivity = 60;

    /// 0..1 per axis: (0, 0) shows the content's left and bottom, (0, 1) its left and top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    /// Moves the content by `delta` canvas units, kept inside the allowed range.
    void MoveContent(Vec2 delta);
    /// How far the content may move (units) before it stops covering the view: [min, max].
    void Range(Vec2& min, Vec2& max) const;
};

}  // namespace eng
