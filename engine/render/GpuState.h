#pragma once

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

}  // namespace eng::gpu
