/*
 * Converts edges, margins and anchor points into the stored layout fields, and keeps the links
 * between a RectTransform and the UI parts on its object. The parts and the RectTransform may be
 * enabled in either order: whichever comes second makes the link through Attach. Disabling either
 * side marks the current UI system stale and clears the pointers in both directions through
 * Detach.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace eng {

// Moves the lower-left corner and keeps the upper-right one. The old corner must be read first
// because it depends on both fields written below. With size 100, a centred pivot and position 0,
// setting -30 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 min = offsetMin();
    sizeDelta = v - min;
    // Uses the new sizeDelta, so the size has to be assigned before the position.
    anchoredPosition = min + sizeDelta * pivot;
}

// With anchors at the parent's corners, sizeDelta is what is added to the parent's size, hence the
// minus signs. Left 10 and right 30 give a width delta of -40 and an x position of -10, which puts
// the edges 10 and 30 inside.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    // The pivot follows the anchor, so the element's matching corner or centre lands on that
    // point: (0, 1) pins its top-left corner to the parent's.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

UiRect RectTransform::screenRect() const {
    // All four corners are mapped because under rotation the two opposite ones no longer bound the
    // shape.
    const Vec2 corners[4] = {toScreen_.Apply(rect_.min()), toScreen_.Apply({rect_.xMax(), rect_.y}),
                             toScreen_.Apply(rect_.max()),
                             toScreen_.Apply({rect_.x, rect_.yMax()})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    return UiRect::FromMinMax(lo, hi);
}

// A pass number that differs from the current one means the stored rectangle is left over from an
// earlier pass. The active check covers objects switched off since the pass ran.
bool RectTransform::laidOut() const {
    const UiSystem* ui = UiSystem::Current();
    return ui && pass_ == ui->passNumber() && gameObject()->activeInHierarchy();
}

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

// There is one slot per kind, so a second part of the same kind replaces the first. A part
// matching no kind still gets its back pointer.
void RectTransform::Attach(UiPart* part) {
    part->rect_ = this;
    if (auto* g = dynamic_cast<Graphic*>(part)) graphic_ = g;
    if (auto* c = dynamic_cast<Canvas*>(part)) canvas_ = c;
    if (auto* g = dynamic_cast<CanvasGroup*>(part)) group_ = g;
    if (auto* m = dynamic_cast<Mask*>(part)) mask_ = m;
    if (auto* l = dynamic_cast<LayoutGroup*>(part)) layout_ = l;
    if (auto* e = dynamic_cast<LayoutElement*>(part)) layoutElement_ = e;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(part)) fitter_ = f;
    if (auto* s = dynamic_cast<Selectable*>(part)) selectable_ = s;
}

void RectTransform::Detach(UiPart* part) {
    if (part->rect_ != this) return;
    part->rect_ = nullptr;
    // A slot is cleared only if it still holds this part, since a later part of the same kind may
    // have taken it over.
    if (auto* g = dynamic_cast<Graphic*>(part); g && graphic_ == g) graphic_ = nullptr;
    if (auto* c = dynamic_cast<Canvas*>(part); c && canvas_ == c) canvas_ = nullptr;
    if (auto* g = dynamic_cast<CanvasGroup*>(part); g && group_ == g) group_ = nullptr;
    if (auto* m = dynamic_cast<Mask*>(part); m && mask_ == m) mask_ = nullptr;
    if (auto* l = dynamic_cast<LayoutGroup*>(part); l && layout_ == l) layout_ = nullptr;
    if (auto* e = dynamic_cast<LayoutElement*>(part); e && layoutElement_ == e)
        layoutElement_ = nullptr;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(part); f && fitter_ == f) fitter_ = nullptr;
    if (auto* s = dynamic_cast<Selectable*>(part); s && selectable_ == s) selectable_ = nullptr;
}

void RectTransform::EngineEnable() {
    // Parts enabled before this RectTransform woke (added earlier) register now.
    for (const auto& c : gameObject()->components())
        if (auto* part = dynamic_cast<UiPart*>(c.get());
            part && part->isActiveAndEnabled() && !part->rect_)
            Attach(part);
}

void RectTransform::EngineDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStale();
    // Enabled parts lose their link here without being disabled themselves; EngineEnable finds
    // them again by their null rect_.
    for (const auto& c : gameObject()->components())
        if (auto* part = dynamic_cast<UiPart*>(c.get()); part && part->rect_ == this) Detach(part);
}

GameObject* CreateUiObject(Scene& scene, std::string name, Transform* parent) {
    GameObject* go = scene.CreateObject(std::move(name), parent);
    // Added before the caller can add any parts, so those find it when they are enabled.
    go->AddComponent<RectTransform>();
    return go;
}

// If the RectTransform exists but is not yet enabled, nothing happens here, because its own
// EngineEnable will attach this part. Without one, rect_ stays null and a warning is logged.
void UiPart::EngineEnable() {
    if (RectTransform* rt = RectTransform::Of(gameObject()); rt && rt->isActiveAndEnabled()) {
        rt->Attach(this);
    } else if (!rt) {
        log::Warn("ui: '{}' has no RectTransform; create UI objects with CreateUiObject()",
                  gameObject()->name());
    }
}

void UiPart::EngineDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStale();
    // rect_ is already null if the RectTransform was disabled first.
    if (rect_) rect_->Detach(this);
}

}  // namespace eng
