#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace eng {

/// Per-child layout wishes: skip it, or give it a preferred size instead of its sizeDelta.
class LayoutElement final : public UiPart {
public:
    bool ignoreLayout = false;
    /// Negative = use the child's own size.
    float preferredWidth = -1;
    float preferredHeight = -1;
};

/// Arranges the active children of its object each layout pass. Children keep their own size
/// unless the group controls it; a child's anchors and position are overwritten.
class LayoutGroup : public UiPart {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    /// Where the block of children sits when it is smaller than the content area.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children inside `rt`'s rectangle.
    virtual void Arrange(RectTransform& rt) = 0;
    /// Size the children need (for a content size fitter).
    virtual Vec2 PreferredSize(RectTransform& rt) = 0;

protected:
    /// Children taking part, in order.
    static std::vector<RectTransform*> Children(RectTransform& rt);
    /// A child's size before the group changes it.
    static Vec2 ChildSize(const RectTransform& child);
    /// Puts a child's lower-left corner at `pos` (in the parent's rectangle, from its lower-left).
    static void PlaceChild(RectTransform& parent, RectTransform& child, Vec2 pos, Vec2 size);
    /// Offset of a block of `size` inside the content area for childAlignment.
    Vec2 AlignBlock(const UiRect& area, Vec2 size) const;
    UiRect ContentArea(const RectTransform& rt) const;
};

/// A row (horizontal) or a column (vertical, top to bottom) with spacing between children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Sets children's size across the axis to the content area's.
    bool controlChildCrossSize = false;
    /// Shares the leftover length along the axis out among the children.
    bool expandChildren = false;

    void Arrange(RectTransform& rt) override;
    Vec2 PreferredSize(RectTransform& rt) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Equal cells filled row by row from the top-left; columns = 0 fits as many as the width allows.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;

    void Arrange(RectTransform& rt) override;
    Vec2 PreferredSize(RectTransform& rt) override;

private:
    int ColumnCount(const RectTransform& rt, size_t count) const;
};

/// Resizes its object to the preferred size of its layout group (or its text), per axis.
class ContentSizeFitter final : public UiPart {
public:
    bool fitWidth = false;
    bool fitHeight = true;
    /// Sets the object's sizeDelta for the axes it fits.
    void Fit(RectTransform& rt);
};

}  // namespace eng
