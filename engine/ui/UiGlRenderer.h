#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace eng {

class Mesh;
class ShaderProgram;

/// Draws a UI draw list through engine/render: a shader program (and one for round masks), one mesh
/// refilled each frame with the list's triangles, and the textures' own uploads. Create and use it
/// from a renderer overlay (GL context current, blending on, depth test and culling off); dropping
/// it in another context is safe, the render objects know which context they belong to.
class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    /// Draws into the bound framebuffer, which is `width` x `height` pixels. Leaves scissor off
    /// and no program or vertex array bound.
    void Render(const UiDrawList& list, int width, int height);
    /// The same limited to the given screen rectangles (pixels): each is drawn in turn with the
    /// scissor on it, and only the triangles that reach into it.
    void Render(const UiDrawList& list, int width, int height, const std::vector<UiRect>& limits);
    bool ok() const;

private:
    /// Uploads the mesh as filled and puts the programs in order; false without GL.
    bool Prepare(int width, int height);
    void Draw(const UiDrawCmd& cmd, const UiRect* limit, uint32_t first, uint32_t count);

    std::unique_ptr<ShaderProgram> program_, ellipseProgram_;
    std::shared_ptr<Mesh> mesh_;
    bool ellipse_ = false;  // which program is in use while drawing
};

}  // namespace eng
