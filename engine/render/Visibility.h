#pragma once
// Private to engine/render: which live renderers the enabled cameras see this frame, and the
// became-visible / became-invisible messages when that changes. The renderer runs this pass in
// every mode, before it draws (or instead of drawing, headless), so a headless run gets the same
// messages a window would and the drawing reuses the pass's results.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

namespace eng {

class Camera;
class MeshRenderer;

/// The pixel rectangle a camera's `rect` covers on a target of targetW x targetH.
struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;
};
Viewport CameraViewport(const Camera& camera, int targetW, int targetH);

/// True when the camera's culling mask lets `layer` through.
bool LayerVisible(const Camera& camera, int layer);

class VisibilityPass {
public:
    /// One enabled camera's view this frame.
    struct View {
        Camera* camera = nullptr;
        Viewport viewport;
        Mat4 viewProjection{1.0f};
        Frustum frustum;
        /// Indices into renderers() of what this camera sees.
        std::vector<uint32_t> seen;
    };

    /// Tests every live renderer's world bounds against the frustum of every enabled camera
    /// whose culling mask has the renderer's layer (render-texture cameras included), then
    /// marks renderers seen by some camera visible and the rest invisible. Cameras that draw
    /// into the frame use a frameW x frameH target. Views come in draw order: texture cameras
    /// first, then by depth.
    void Cull(int frameW, int frameH);
    const std::vector<View>& views() const { return views_; }
    const std::vector<MeshRenderer*>& renderers() const { return live_; }
    /// World bounds of renderers()[i]; empty for one without mesh or material.
    const Bounds& bounds(size_t i) const { return bounds_[i]; }
    /// Renderers seen by at least one camera in the last Cull.
    int visibleCount() const { return visibleCount_; }
    /// Delivers the changes found by the last Cull to the behaviours on each renderer's object.
    void SendMessages();

private:
    void Compare();

    std::vector<MeshRenderer*> live_;
    std::vector<Bounds> bounds_;
    std::vector<int> layers_;
    std::vector<View> views_;
    std::vector<char> seenNow_;
    int visibleCount_ = 0;
    std::vector<Ref<MeshRenderer>> becameVisible_, becameInvisible_;
};

}  // namespace eng
