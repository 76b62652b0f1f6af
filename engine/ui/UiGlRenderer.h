#pragma once
#include <memory>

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
    bool ok() const;

private:
    std::unique_ptr<ShaderProgram> program_, ellipseProgram_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
