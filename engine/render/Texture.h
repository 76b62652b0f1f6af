#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// An image with a CPU copy, uploaded to GL on first use. Safe to create and keep without GL
/// (headless): glId() then returns 0. Shared between materials and UI images by shared_ptr.
class Texture {
public:
    /// RGBA8: four bytes a pixel. R8: one byte a pixel, sampled as white with that alpha (glyph
    /// coverage, distance fields, masks).
    enum class Format { RGBA8, R8 };
    /// Nearest: sharp texels. Linear: smooth between texels, no mipmaps (UI drawn at about its
    /// own size). Mipmaps: smooth at every distance (surfaces in the world).
    enum class Filter { Nearest, Linear, Mipmaps };

    /// Copies `pixels` (width * height texels of `format`, top row first); null pixels start
    /// all zero. Returns nullptr for a non-positive size.
    static std::shared_ptr<Texture> Create(int width, int height, Format format, Filter filter,
                                           const uint8_t* pixels);
    /// Copies `rgba` (width * height * 4 bytes, top row first). `smooth` picks mipmapped
    /// filtering over nearest. Returns nullptr for a non-positive size or null data.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba,
                                             bool smooth = true);
    /// Decodes a PNG (or any format stb_image reads) as RGBA8; nullptr and a log line on failure.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path,
                                            Filter filter = Filter::Mipmaps);
    /// A 1x1 opaque white texture, the default of untextured materials.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    Filter filter() const { return filter_; }
    bool smooth() const { return filter_ != Filter::Nearest; }
    /// Wraps (repeats) outside 0..1 instead of clamping; set before the first upload.
    void SetRepeat(bool repeat);
    bool repeat() const { return repeat_; }
    /// Texels of the format, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// For editing in place (same size); call MarkChanged() after.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    /// Re-uploads the pixels on the next use.
    void MarkChanged() { dirty_ = true; }
    /// Replaces the pixels (same size); re-uploads on the next glId().
    void SetPixels(const uint8_t* pixels);
    /// GL texture name, uploading on the first call in the current context; 0 without GL.
    /// Texture coordinate v = 0 samples the top row (the first row of the pixel data).
    unsigned glId();
    /// Binds the texture to texture unit `unit` for drawing (uploading first if needed); false
    /// without GL.
    bool Bind(int unit);

private:
    Texture(int width, int height, Format format, Filter filter, const uint8_t* pixels);
    void Upload();

    int width_;
    int height_;
    Format format_;
    Filter filter_;
    bool repeat_ = false;
    bool dirty_ = true;
    std::vector<uint8_t> pixels_;
    unsigned id_ = 0;
    uint32_t serial_ = 0;
    // Storage exists in this context: later uploads only replace the texels.
    bool allocated_ = false;
};

}  // namespace eng
