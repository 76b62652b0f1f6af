#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

/// Something the UI draws and hits: a colour, whether touches stop on it, and a mesh written
/// into the frame's draw list.
class Graphic : public UiPart {
public:
    Vec4 color{1, 1, 1, 1};
    /// When false, touches pass through this graphic to whatever lies below.
    bool raycastTarget = true;

    /// Colour a Selectable multiplies in for its state (normal, pressed, disabled, ...).
    void SetTint(Vec4 tint) { tint_ = tint; }
    Vec4 tint() const { return tint_; }
    /// Appends this graphic's triangles; `rt` holds the results of this frame's layout pass.
    virtual void Populate(UiDrawList& list, const RectTransform& rt) = 0;
    /// Whether a point in local units hits; by default anywhere inside the rectangle.
    virtual bool Raycast(Vec2 local, const RectTransform& rt) const {
        return rt.rect().Contains(local);
    }

protected:
    /// color × tint × the canvas groups' alpha.
    Vec4 DrawColor(const RectTransform& rt) const;
    static UiVertex Vertex(const RectTransform& rt, Vec2 local, Vec2 uv, uint32_t color) {
        return {rt.localToScreen().Apply(local), uv, color};
    }
    /// A textured quad for a local rectangle with texture coordinates s0..s1, t0..t1 (t0 at the
    /// bottom edge of the quad).
    static void AddRectQuad(UiDrawList& list, const RectTransform& rt, UiRect local, float s0,
                            float t0, float s1, float t1, uint32_t color);

private:
    Vec4 tint_{1, 1, 1, 1};
};

}  // namespace eng
