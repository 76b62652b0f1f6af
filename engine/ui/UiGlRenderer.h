#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/UiDrawList.h"

namespace eng {

/// Draws a UI draw list with OpenGL (GL 3.3 core or GLES 3.0): one shader, one streamed vertex
/// buffer, textures uploaded from UiTexture pixels on first use (and again when they change).
/// Create, use and destroy it only while the same GL context is current.
class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    /// Draws into the bound framebuffer, which is `width` x `height` pixels. Leaves blending on,
    /// depth test and culling off, scissor off.
    void Render(const UiDrawList& list, int width, int height);
    bool ok() const { return program_ != 0; }
    /// Forgets the GL objects without deleting them, for when their context is already gone.
    void Abandon();

private:
    unsigned TextureFor(const std::shared_ptr<UiTexture>& texture);
    void PruneTextures();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    int uScreen_ = -1, uEllipse_ = -1, uEllipseOn_ = -1, uTex_ = -1;
    struct Cached {
        std::weak_ptr<UiTexture> texture;
        unsigned id = 0;
        uint32_t revision = 0;
    };
    std::unordered_map<uint64_t, Cached> textures_;
    int frames_ = 0;
};

}  // namespace eng
