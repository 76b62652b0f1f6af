/*
 * Lays the UI out into screen space, turns it into triangles and answers which graphics lie under
 * a point. A layout pass walks the root canvases in sorting order, stores the resulting rectangle,
 * matrix, alpha and clip on each element it reaches, and collects the graphics into layers.
 * Drawing reads those layers from bottom to top and hit tests read them from top to bottom, so
 * both agree on what covers what. The layers hold raw pointers into the element tree, so they are
 * valid only until elements go away. At frame start the pass runs before pointer and key input,
 * and drawing runs it again.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCanvasCache.h"
#include "engine/ui/UiGlRenderer.h"

namespace eng {

UiSystem::UiSystem() : events_(*this) {}

// The overlay callback captures this object, so it must go first. The hooked pointer is compared
// before use because that renderer may already be gone.
UiSystem::~UiSystem() {
    if (hooked_ && Renderer::Current() == hooked_) hooked_->RemoveOverlay(overlayId_);
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

UiSystem& UiSystem::Ensure() {
    if (UiSystem* s = Current()) return *s;
    return Engine::Current().AddSystem<UiSystem>();
}

// Registering twice has no effect. Registration order matters: it breaks ties between root
// canvases with equal sortingOrder.
void UiSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiSystem::Layout() {
    Layout(Screen::width(), Screen::height());
}

void UiSystem::Layout(int width, int height) {
    ++pass_;
    // Cleared before the walk, so an element that goes away during the pass marks the result stale
    // again.
    stale_ = false;
    lastWidth_ = width;
    lastHeight_ = height;
    layers_.clear();
    elementCount_ = 0;
    const Vec2 screen{static_cast<float>(std::max(1, width)),
                      static_cast<float>(std::max(1, height))};
    // A copy: a control may open or close a list (a canvas) while the pass runs.
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : roots) {
        RectTransform& rt = *c->rectTransform();
        const float s = c->ScaleFor(screen);
        const Vec2 size = screen / s;
        // A root rectangle is centred on its origin, in canvas units. On a 1920 x 1080 screen with
        // scale 2 it is 960 x 540 starting at (-480, -270), and the matrix takes that corner to
        // pixel (0, 0).
        rt.rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        rt.toScreen_ = UiMatrix::Translate(screen * 0.5f) * UiMatrix::Scale({s, s});
        layers_.push_back({c->sortingOrder, static_cast<int>(layers_.size()), {}});
        Visit(rt, rt.rect_, rt.toScreen_, {1, true, true, UiClip{}, c}, layers_.size() - 1, true);
    }
}

// Handles one element and then its children, parents first. `in` is passed by value, so what this
// element changes in it reaches its descendants but not its siblings.
void UiSystem::Visit(RectTransform& rt, const UiRect& pr, const UiMatrix& pm, Inherited in,
                     size_t layer, bool isRoot) {
    GameObject* go = rt.gameObject();
    // Returning here leaves out the whole subtree; those elements keep the values and pass number
    // of an earlier pass.
    if (!go->activeInHierarchy() || !rt.isActiveAndEnabled()) return;
    ++elementCount_;
    // A nested canvas with its own sorting opens a new layer for its subtree. The layer is passed
    // as an index because push_back may move the vector's contents.
    if (!isRoot && rt.canvas_ && rt.canvas_->overrideSorting) {
        layers_.push_back({rt.canvas_->sortingOrder, static_cast<int>(layers_.size()), {}});
        layer = layers_.size() - 1;
    }
    if (rt.canvas_) in.canvas = rt.canvas_;
    // Runs before anchors and sizeDelta are read, so a change made to them here counts in this
    // pass.
    if (rt.fitter_) rt.fitter_->Fit(rt);
    if (!isRoot) {
        // Anchors are fractions of the parent rectangle and sizeDelta is added to their span. With
        // a parent from x = -480 to 480, anchors 0 and 1 and sizeDelta -20, the width is 940.
        const Vec2 aMin = pr.min() + rt.anchorMin * pr.size();
        const Vec2 aMax = pr.min() + rt.anchorMax * pr.size();
        const Vec2 size = aMax - aMin + rt.sizeDelta;
        const Transform* t = rt.transform();
        const Vec3 lp = t->localPosition();
        const Vec3 ls = t->localScale();
        const Vec2 pivotPos =
            aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition + Vec2(lp.x, lp.y);
        UiMatrix local = UiMatrix::Translate(pivotPos);
        if (t->localRotation() != Quat(1, 0, 0, 0))
            local = local * UiMatrix::Rotate(t->localEulerAngles().z);
        if (ls.x != 1 || ls.y != 1) local = local * UiMatrix::Scale({ls.x, ls.y});
        rt.toScreen_ = pm * local;
        // The rectangle is kept in the element's own space with the pivot at the origin, so
        // rotation and scale turn around the pivot.
        rt.rect_ = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    }
    if (CanvasGroup* g = rt.group_; g && g->isActiveAndEnabled()) {
        // The reset comes before the group's own values are applied, so those still count.
        // Otherwise alphas multiply: 0.5 inside 0.5 gives 0.25.
        if (g->ignoreParentGroups) in.alpha = 1, in.interactable = true, in.blocks = true;
        in.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        in.interactable = in.interactable && g->interactable;
        in.blocks = in.blocks && g->blocksRaycasts;
    }
    rt.alpha_ = in.alpha;
    rt.interactable_ = in.interactable;
    rt.blocks_ = in.blocks;
    // Stored before the mask below narrows the clip, so a mask cuts its descendants but not its
    // own graphic.
    rt.clip_ = in.clip;
    rt.drawCanvas_ = in.canvas;
    rt.pass_ = pass_;
    if (rt.selectable_) rt.selectable_->UiUpdate(rt);
    // Added before the children are visited, which puts a parent beneath its children within a
    // layer.
    if (rt.graphic_) {
        const bool hidden =
            rt.mask_ && rt.mask_->isActiveAndEnabled() && !rt.mask_->showMaskGraphic;
        layers_[layer].entries.push_back({&rt, !hidden});
    }
    if (Mask* m = rt.mask_; m && m->isActiveAndEnabled()) {
        const UiRect bounds = rt.screenRect();
        in.clip.rect = in.clip.rectOn ? in.clip.rect.Intersect(bounds) : bounds;
        in.clip.rectOn = true;
        if (m->circle) {
            in.clip.ellipseOn = true;
            in.clip.ellipse = bounds;
        }
    }
    // Must come before the loop, as each child's rectangle is computed from its anchors and
    // offsets when it is visited.
    if (rt.layout_) rt.layout_->Arrange(rt);
    const auto& children = rt.transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (RectTransform* child = RectTransform::Of(children[i]->gameObject()))
            Visit(*child, rt.rect_, rt.toScreen_, in, layer, false);
}

// The returned pointers refer into layers_ and do not survive the next layout pass.
std::vector<const UiSystem::Layer*> UiSystem::SortedLayers() const {
    std::vector<const Layer*> out;
    for (const Layer& l : layers_) out.push_back(&l);
    // Layers opened in the order 0, 5 (nested), 3 come out as 0, 3, 5, so the nested canvas lies
    // above a later root. Equal orders keep the order of opening.
    std::stable_sort(out.begin(), out.end(), [](const Layer* a, const Layer* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->sequence < b->sequence;
    });
    return out;
}

const UiDrawList& UiSystem::BuildDrawList(int width, int height) {
    Layout(width, height);
    drawList_.Clear();
    for (const Layer* layer : SortedLayers())
        for (const Entry& e : layer->entries)
            if (e.draw && e.rt->graphic_ && e.rt->graphic_->isActiveAndEnabled()) {
                drawList_.BeginElement();
                e.rt->graphic_->Populate(drawList_, *e.rt);
            }
    return drawList_;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screen) {
    // Must come before the entries are touched, since they may point at destroyed elements.
    if (stale_) Layout(lastWidth_, lastHeight_);
    std::vector<Graphic*> hits;
    const auto layers = SortedLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const auto& entries = (*it)->entries;
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            const RectTransform& rt = *e->rt;
            Graphic* g = rt.graphic_;
            if (!g || !g->raycastTarget || !rt.blocks_ || !g->isActiveAndEnabled()) continue;
            // Checked again because an object may have been switched off since the pass.
            if (!rt.gameObject()->activeInHierarchy() || !rt.clip_.Contains(screen)) continue;
            if (g->Raycast(rt.ScreenToLocal(screen), rt)) hits.push_back(g);
        }
    }
    return hits;
}

Graphic* UiSystem::RaycastGraphic(Vec2 screen) {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Layout comes first so that pointer events test current rectangles. The focused field is looked
// up after the events, so a field that gains focus from them gets this frame's keys.
void UiSystem::FrameStart() {
    HookRenderer();
    InputSystem* input = Engine::Current().GetSystem<InputSystem>();
    if (!input || canvases_.empty()) return;
    Layout();
    events_.Process(*input);
    if (InputField* field = InputField::focusedField()) field->ProcessKeys(*input);
}

void UiSystem::Draw(int width, int height) {
    BuildDrawList(width, height);
    // Created on first draw, when the GL context is current.
    if (!gl_) gl_ = std::make_unique<UiGlRenderer>();
    if (!cacheOn_) {
        // The picture stays as it was: the next cached frame compares with what it drew last.
        gl_->Render(drawList_, width, height);
        return;
    }
    if (!cache_) cache_ = std::make_unique<UiCanvasCache>();
    // When the cache reports failure, the same list is drawn straight onto the frame.
    if (!cache_->Render(drawList_, *gl_, width, height)) gl_->Render(drawList_, width, height);
}

void UiSystem::ReleaseRenderer() {
    cache_.reset();
    gl_.reset();
}

void UiSystem::HookRenderer() {
    Renderer* r = Renderer::Current();
    if (r == hooked_) return;
    // The renderer we drew through is gone, and its context with it; the render objects know
    // their context and do not free names that now belong to another.
    cache_.reset();
    gl_.reset();
    overlayId_ = -1;
    hooked_ = nullptr;
    // With no usable renderer hooked_ stays null, so a later call tries again.
    if (!r || !r->hasGL()) return;
    hooked_ = r;
    overlayId_ = r->AddOverlay(1000, [this](int w, int h) { Draw(w, h); });
}

// Picks up a renderer that was created or replaced during the frame without waiting for the next
// frame start.
void UiSystem::FrameEnd() {
    HookRenderer();
}

}  // namespace eng
