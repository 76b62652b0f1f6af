/*
 * Works out once a frame which live renderers the cameras see, and tells behaviours when that
 * changes. Cull fills arrays that share one index per renderer, then builds a view for each camera
 * from them and ends in Compare. Compare updates each renderer's visible_ flag and queues those
 * that flipped. SendMessages delivers the queues, so it has to run after Cull and before the next
 * one, which empties them.
 */
#include "engine/render/Visibility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace eng {

Viewport CameraViewport(const Camera& camera, int targetW, int targetH) {
    const auto tw = static_cast<float>(targetW), th = static_cast<float>(targetH);
    Viewport v;
    v.x = static_cast<int>(camera.rect.x * tw);
    v.y = static_cast<int>(camera.rect.y * th);
    // Truncation could give zero pixels, so sizes are held to at least 1, which also keeps the
    // aspect division in Cull finite. A width of 0.25 on a 1280 pixel target gives 320; 0.3 on 2
    // pixels gives 0, raised to 1.
    v.w = std::max(1, static_cast<int>(camera.rect.z * tw));
    v.h = std::max(1, static_cast<int>(camera.rect.w * th));
    return v;
}

bool LayerVisible(const Camera& camera, int layer) {
    // The & 31 keeps the shift within 32 bits, so layer 33 tests bit 1.
    return (camera.cullingMask >> static_cast<uint32_t>(layer & 31)) & 1u;
}

void VisibilityPass::Cull(int frameW, int frameH) {
    RenderWorld& world = RenderWorld::Get();
    // View::seen holds indices into this copy, so they mean nothing after the next Cull.
    live_ = world.renderers.Items();
    // Gathered once into flat arrays, so each further camera only walks these.
    bounds_.resize(live_.size());
    layers_.resize(live_.size());
    for (size_t i = 0; i < live_.size(); ++i) {
        const MeshRenderer* r = live_[i];
        // Nothing is drawn without a material, so nothing is seen either.
        bounds_[i] = r->mesh && r->material ? r->worldBounds() : Bounds{};
        layers_[i] = r->gameObject()->layer();
    }
    seenNow_.assign(live_.size(), 0);

    // Sorting a copy leaves the world's own camera order alone; cameras of equal depth keep that
    // order.
    std::vector<Camera*> cameras = world.cameras;
    // Texture cameras first so the frame (and the UI showing a minimap) sees this frame's image.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    // Views are reused from the last frame, so every field is set again below and seen is emptied
    // first.
    views_.resize(cameras.size());
    for (size_t c = 0; c < cameras.size(); ++c) {
        Camera& camera = *cameras[c];
        View& view = views_[c];
        view.camera = &camera;
        view.viewport = camera.targetTexture ? CameraViewport(camera, camera.targetTexture->width(),
                                                              camera.targetTexture->height())
                                             : CameraViewport(camera, frameW, frameH);
        const float aspect =
            static_cast<float>(view.viewport.w) / static_cast<float>(view.viewport.h);
        view.viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
        view.frustum = Frustum::FromMatrix(view.viewProjection);
        view.seen.clear();
        for (size_t i = 0; i < live_.size(); ++i) {
            if (!LayerVisible(camera, layers_[i])) continue;
            if (!view.frustum.Intersects(bounds_[i])) continue;
            view.seen.push_back(static_cast<uint32_t>(i));
            seenNow_[i] = 1;
        }
    }
    // Runs after the last camera, since any one of them is enough to make a renderer visible.
    Compare();
}

// What the cameras see now against what they saw last frame.
void VisibilityPass::Compare() {
    becameVisible_.clear();
    becameInvisible_.clear();
    visibleCount_ = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        MeshRenderer* r = live_[i];
        const bool now = seenNow_[i] != 0;
        if (now) ++visibleCount_;
        // The flag still holds last frame's answer here, so only flips are queued.
        if (now == r->visible_) continue;
        r->visible_ = now;
        (now ? becameVisible_ : becameInvisible_).push_back(Ref<MeshRenderer>(r));
    }
}

void VisibilityPass::SendMessages() {
    // Handlers may destroy or disable things; Refs skip whatever is gone by its turn.
    auto deliver = [](const std::vector<Ref<MeshRenderer>>& list, bool visible) {
        for (const Ref<MeshRenderer>& ref : list) {
            MeshRenderer* r = ref.Get();
            // Skips a renderer whose state no longer matches the queued message.
            if (!r || r->visible_ != visible) continue;
            for (Behaviour* b : r->gameObject()->GetComponents<Behaviour>()) {
                if (!b->isActiveAndEnabled()) continue;
                if (visible)
                    b->OnBecameVisible();
                else
                    b->OnBecameInvisible();
            }
        }
    };
    deliver(becameInvisible_, false);
    deliver(becameVisible_, true);
    // A second call without a new Cull then sends nothing.
    becameVisible_.clear();
    becameInvisible_.clear();
}

}  // namespace eng
