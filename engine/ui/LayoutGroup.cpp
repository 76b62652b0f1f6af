/*
 * Computes where the children of a UI element go, as a row, a column or a grid, and can size the
 * element to suit them. Arrange gathers the children taking part, works out the block they fill,
 * aligns that block inside the padded content area and writes the children's anchors, sizes and
 * positions. PreferredSize adds up the block plus padding without changing a child, and Fit copies
 * that result into the element's sizeDelta. Y grows upwards from the parent's lower-left corner,
 * so top-down order is made by subtracting from the block's top.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace eng {

// Looks at direct children only and keeps hierarchy order, which becomes the visual order. Objects
// without a RectTransform are skipped, so callers get no null entries.
std::vector<RectTransform*> LayoutGroup::Children(RectTransform& rt) {
    std::vector<RectTransform*> out;
    for (Transform* c : rt.transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        RectTransform* child = RectTransform::Of(c->gameObject());
        if (!child) continue;
        // Only an enabled LayoutElement is registered with its RectTransform, so a disabled one
        // neither excludes the child here nor changes its size in ChildSize.
        if (const LayoutElement* e = child->layoutElement(); e && e->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

// Each axis is overridden separately, and zero counts as a wish: sizeDelta (100, 30) with
// preferredWidth 160 and preferredHeight -1 gives (160, 30).
Vec2 LayoutGroup::ChildSize(const RectTransform& child) {
    Vec2 size = child.sizeDelta;
    if (const LayoutElement* e = child.layoutElement()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

void LayoutGroup::PlaceChild(RectTransform& parent, RectTransform& child, Vec2 pos, Vec2 size) {
    (void)parent;
    // With both anchors on one point, sizeDelta is the child's real size and not an addition to
    // the parent's.
    child.anchorMin = child.anchorMax = {0, 0};
    child.sizeDelta = size;
    // anchoredPosition locates the pivot, not the corner: pos (10, 20), size (100, 40) and a
    // centred pivot give (60, 40).
    child.anchoredPosition = pos + size * child.pivot;
}

UiRect LayoutGroup::ContentArea(const RectTransform& rt) const {
    const UiRect r = rt.rect();
    // The origin is the padding alone, because PlaceChild measures from the parent's lower-left
    // corner while rect() has its origin at the pivot.
    return {paddingLeft, paddingBottom, r.w - paddingLeft - paddingRight,
            r.h - paddingBottom - paddingTop};
}

// Reads the alignment as row * 3 + column, with row 0 at the top. Value 5 is column 2, row 1: a
// block 80 wide in an area 200 wide moves right by 120 and is centred vertically. A block larger
// than the area makes the difference negative, so it sticks out on the side away from its
// alignment.
Vec2 LayoutGroup::AlignBlock(const UiRect& area, Vec2 size) const {
    const int column = static_cast<int>(childAlignment) % 3,
              row = static_cast<int>(childAlignment) / 3;
    const float x = area.x + (area.w - size.x) * (column * 0.5f);
    const float y = area.y + (area.h - size.y) * (1.0f - row * 0.5f);
    return {x, y};
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& rt) {
    const auto children = Children(rt);
    if (children.empty()) return;
    const UiRect area = ContentArea(rt);
    const int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    std::vector<Vec2> sizes;
    float length = 0, thickness = 0;
    for (RectTransform* c : children) {
        Vec2 s = ChildSize(*c);
        if (controlChildCrossSize) s[cross] = area.size()[cross];
        sizes.push_back(s);
        length += s[axis];
        thickness = std::max(thickness, s[cross]);
    }
    // The early return on an empty list matters here, since the unsigned count minus one would
    // wrap at zero.
    length += spacing * static_cast<float>(children.size() - 1);
    // Only spare length is shared out; children are not shrunk when they overflow. With 300
    // available and 240 used by three children and their gaps, each gets 20 more and the block
    // then fills the axis.
    if (expandChildren && length < area.size()[axis]) {
        const float extra = (area.size()[axis] - length) / static_cast<float>(children.size());
        for (Vec2& s : sizes) s[axis] += extra;
        length = area.size()[axis];
    }
    Vec2 block{0, 0};
    block[axis] = length;
    block[cross] = thickness;
    const Vec2 origin = AlignBlock(area, block);
    const int column = static_cast<int>(childAlignment) % 3,
              row = static_cast<int>(childAlignment) / 3;
    // A column starts at the block's top and steps down before placing each child. For heights 40
    // and 50 with spacing 10 and origin 0, the pen starts at 100, and the children land at 60 and
    // 0.
    float pen = vertical_ ? origin.y + length : origin.x;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        Vec2 pos;
        if (vertical_) {
            pen -= s.y;
            // Aligns each child within the block's thickness, so narrower children follow the same
            // left, centre or right choice as the block.
            pos = {origin.x + (thickness - s.x) * (column * 0.5f), pen};
            pen -= spacing;
        } else {
            pos = {pen, origin.y + (thickness - s.y) * (1.0f - row * 0.5f)};
            pen += s.x + spacing;
        }
        PlaceChild(rt, *children[i], pos, s);
    }
}

// Uses the children's own sizes and leaves out controlChildCrossSize and expandChildren, which
// depend on the space available rather than on what the children need.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& rt) {
    const int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    const auto children = Children(rt);
    Vec2 size{0, 0};
    for (RectTransform* c : children) {
        const Vec2 s = ChildSize(*c);
        size[axis] += s[axis];
        size[cross] = std::max(size[cross], s[cross]);
    }
    if (!children.empty()) size[axis] += spacing * static_cast<float>(children.size() - 1);
    return size + Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
}

int GridLayoutGroup::ColumnCount(const RectTransform& rt, size_t count) const {
    if (columns > 0) return columns;
    const float width = ContentArea(rt).w;
    // n cells need n * cell + (n - 1) * spacing, hence the extra spacing in the numerator: width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3 columns. The divisor is held at 1 or more to
    // avoid dividing by zero.
    const int fit =
        static_cast<int>(std::floor((width + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
    // At least one column, so callers can divide by the result even when the area is too narrow or
    // there are no children.
    return std::max(1, std::min(fit, static_cast<int>(std::max<size_t>(1, count))));
}

void GridLayoutGroup::Arrange(RectTransform& rt) {
    const auto children = Children(rt);
    if (children.empty()) return;
    const int cols = ColumnCount(rt, children.size());
    // Rounds up, so a part-filled last row counts: 7 children in 3 columns make 3 rows.
    const int rows = static_cast<int>((children.size() + cols - 1) / cols);
    // Three children in a grid of 5 fixed columns form a block 3 cells wide, so alignment works on
    // the occupied cells.
    const int usedCols = std::min(cols, static_cast<int>(children.size()));
    const Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 origin = AlignBlock(ContentArea(rt), block);
    for (size_t i = 0; i < children.size(); ++i) {
        const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        // Row 0 is at the top. With two rows of height 50 and spacing 10 the block is 110 high,
        // and the rows start at 60 and 0.
        const Vec2 pos{origin.x + c * (cellSize.x + spacing.x),
                       origin.y + block.y - (r + 1) * cellSize.y - r * spacing.y};
        PlaceChild(rt, *children[i], pos, cellSize);
    }
}

// With no children the block is zero and only the padding remains; the max calls keep the gap
// count from going negative. When columns is 0, the column count comes from the element's current
// width.
Vec2 GridLayoutGroup::PreferredSize(RectTransform& rt) {
    const auto children = Children(rt);
    const int cols = ColumnCount(rt, children.size());
    const int rows = children.empty() ? 0 : static_cast<int>((children.size() + cols - 1) / cols);
    const int usedCols = std::min(cols, static_cast<int>(children.size()));
    const Vec2 block{std::max(0, usedCols) * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
                     rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    return block + Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
}

void ContentSizeFitter::Fit(RectTransform& rt) {
    // Starting from the current size means an object with neither an enabled group nor enabled
    // text keeps its size. A group takes precedence over text.
    Vec2 want = rt.sizeDelta;
    const RectTransform* self = &rt;
    if (auto* group = rt.gameObject()->GetComponent<LayoutGroup>();
        group && group->isActiveAndEnabled()) {
        want = group->PreferredSize(rt);
    } else if (auto* text = rt.gameObject()->GetComponent<Text>();
               text && text->isActiveAndEnabled()) {
        want.x = text->preferredWidth();
        // When the width is fitted too, the huge limit keeps lines from wrapping; otherwise the
        // height is measured for text wrapped at the current width.
        want.y = text->Measure(fitWidth ? 1e30f : self->rect().w).y;
    }
    // A stretched axis takes the parent's size plus sizeDelta, so only point-anchored axes fit.
    if (fitWidth && rt.anchorMin.x == rt.anchorMax.x) rt.sizeDelta.x = want.x;
    if (fitHeight && rt.anchorMin.y == rt.anchorMax.y) rt.sizeDelta.y = want.y;
}

}  // namespace eng
