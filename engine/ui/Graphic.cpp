/*
 * Gives graphics their shared colour and quad arithmetic: canvas group alpha scales only the w
 * channel, and quad corners run anticlockwise from bottom-left after each goes through the
 * layout's screen matrix.
 */
#include "engine/ui/Graphic.h"

namespace eng {

Vec4 Graphic::DrawColor(const RectTransform& rt) const {
    Vec4 c = color * tint_;
    c.w *= rt.groupAlpha();
    return c;
}

void Graphic::AddRectQuad(UiDrawList& list, const RectTransform& rt, UiRect r, float s0, float t0,
                          float s1, float t1, uint32_t color) {
    list.AddQuad(Vertex(rt, {r.x, r.y}, {s0, t0}, color),
                 Vertex(rt, {r.xMax(), r.y}, {s1, t0}, color),
                 Vertex(rt, {r.xMax(), r.yMax()}, {s1, t1}, color),
                 Vertex(rt, {r.x, r.yMax()}, {s0, t1}, color));
}

}  // namespace eng
