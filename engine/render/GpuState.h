#pragma once

namespace eng {
class RenderTexture;
}

namespace eng::gpu {

/// Limits drawing to a rectangle of the current target, in pixels from its bottom-left corner,
/// until ClearScissor(). For overlays: the renderer lifts it again before the next one.
void SetScissor(int x, int y, int width, int height);
/// Draws to the whole target again.
void ClearScissor();
/// Leaves no program and no vertex array bound, so nothing drawn later edits an overlay's mesh
/// by accident. Call at the end of an overlay that bound its own.
void Unbind();
/// Waits until the GPU (or the CPU rasteriser) has finished everything issued so far, for
/// benchmarks that time the drawing and not just its submission.
void WaitIdle();

/// While alive, draws go into `target` (its whole size as the viewport); the framebuffer and
/// viewport drawn to before come back when it ends. For an overlay that keeps a picture of its
/// own between frames (the UI's cached canvas).
class TargetScope {
public:
    explicit TargetScope(RenderTexture& target);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    int framebuffer_ = 0;
    int viewport_[4] = {};
};

/// Blending for colour already multiplied by its alpha (a picture of layers blended onto
/// transparent black): source + (1 - source alpha) x destination, alpha alike.
void BlendPremultiplied();
/// The overlays' usual blending again: colour by its alpha, alpha as for premultiplied.
void BlendStraight();

/// Sets every pixel of the current target inside the scissor (all of it when scissor is off)
/// to fully transparent black.
void ClearTransparent();

}  // namespace eng::gpu
