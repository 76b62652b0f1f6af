#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Canvas;
class RectTransform;
class Graphic;
class Selectable;
class UiGlRenderer;
class UiCanvasCache;
class Renderer;

/// The UI of the running engine: the canvases, the layout pass (rectangles, canvas groups,
/// masks, layout groups, selectable states), the pointer events at the start of each frame and
/// the draw list drawn through the renderer's overlay. Added to the engine by the first canvas
/// that wakes; works the same with no renderer (headless).
class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    /// The running engine's UI system, or null when no canvas ever woke.
    static UiSystem* Current();
    /// The running engine's UI system, added to the engine when missing.
    static UiSystem& Ensure();

    EventSystem& events() { return events_; }
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    /// Lays out every canvas for a screen of this size (pixels), or eng::Screen's size.
    void Layout(int width, int height);
    void Layout();
    /// Lays out and writes the frame's triangles for a screen of this size.
    const UiDrawList& BuildDrawList(int width, int height);
    const UiDrawList& drawList() const { return drawList_; }
    /// Builds the draw list and draws it with GL into the current framebuffer (context current):
    /// through the cached canvas (only what changed since the last frame is drawn again, then
    /// the picture is blended on), or straight onto the frame when the cache is off.
    void Draw(int width, int height);
    /// On by default. Off draws every element onto every frame, as a reference to compare with
    /// (the cache keeps its picture meanwhile).
    void SetCanvasCache(bool on) { cacheOn_ = on; }
    bool canvasCacheOn() const { return cacheOn_; }
    /// The cached canvas of the last Draw, or null (cache off, or nothing drawn yet).
    const UiCanvasCache* canvasCache() const { return cache_.get(); }
    /// Frees the GL objects; call while the context is still current (before it goes away).
    void ReleaseRenderer();

    /// Topmost raycast-target graphic under a screen point, after the last layout pass (laid
    /// out again first when elements went away since).
    Graphic* RaycastGraphic(Vec2 screen);
    /// Every raycast-target graphic under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen);
    /// Called when an element is disabled or destroyed: the last pass may point at it.
    void MarkStale() { stale_ = true; }
    /// Increases with every layout pass.
    uint64_t passNumber() const { return pass_; }
    /// Elements reached by the last pass.
    size_t elementCount() const { return elementCount_; }

    void FrameStart() override;
    void FrameEnd() override;

private:
    struct Entry {
        RectTransform* rt;
        bool draw;  // a mask may hide its own graphic yet still take touches
    };
    struct Layer {
        int sortingOrder;
        int sequence;
        std::vector<Entry> entries;
    };
    struct Inherited {
        float alpha;
        bool interactable;
        bool blocks;
        UiClip clip;
        Canvas* canvas;
    };
    void Visit(RectTransform& rt, const UiRect& parentRect, const UiMatrix& parentMatrix,
               Inherited in, size_t layer, bool isRoot);
    std::vector<const Layer*> SortedLayers() const;
    /// Puts the UI on the running renderer's overlay (once per renderer).
    void HookRenderer();

    EventSystem events_;
    std::vector<Canvas*> canvases_;
    std::vector<Layer> layers_;
    UiDrawList drawList_;
    std::unique_ptr<UiGlRenderer> gl_;
    std::unique_ptr<UiCanvasCache> cache_;
    bool cacheOn_ = true;
    uint64_t pass_ = 0;
    size_t elementCount_ = 0;
    int lastWidth_ = 1920, lastHeight_ = 1080;
    bool stale_ = false;
    int overlayId_ = -1;
    Renderer* hooked_ = nullptr;
};

}  // namespace eng
