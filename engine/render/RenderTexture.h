#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

/// An offscreen colour + depth target a Camera can render into (the minimap) and the UI can
/// show. GL objects are made on first use; without GL colorGlId() is 0.
class RenderTexture {
public:
    /// Size in pixels, clamped to at least 1x1.
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes the size; the GL storage is remade on next use.
    void Resize(int width, int height);
    /// GL texture with the colour (RGBA8, linear filtering; row 0 is the bottom of the image,
    /// as GL renders it), creating it in the current context on first call; 0 without GL.
    unsigned colorGlId();
    /// Binds the colour to texture unit `unit` for drawing (the UI showing the minimap); false
    /// without GL.
    bool BindColor(int unit);
    /// RGBA of the current image, top row first; empty without GL.
    std::vector<uint8_t> ReadPixels();
    /// Framebuffer to render into; 0 without GL. Renderer use.
    unsigned framebufferGlId();

private:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    bool Ensure();
    void Release();

    int width_;
    int height_;
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    uint32_t serial_ = 0;
};

}  // namespace eng
