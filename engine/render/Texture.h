#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// An RGBA8 image with a CPU copy, uploaded to GL on first use. Safe to create and keep without
/// GL (headless): glId() then returns 0. Shared between materials and UI images by shared_ptr.
class Texture {
public:
    /// Copies `rgba` (width * height * 4 bytes, top row first). `smooth` picks linear filtering
    /// with mipmaps over nearest. Returns nullptr for a non-positive size or null data.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba,
                                             bool smooth = true);
    /// Decodes a PNG (or any format stb_image reads); nullptr and a log line on failure.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    /// A 1x1 opaque white texture, the default of untextured materials.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool smooth() const { return smooth_; }
    /// Wraps (repeats) outside 0..1 instead of clamping; set before the first upload.
    void SetRepeat(bool repeat);
    bool repeat() const { return repeat_; }
    /// RGBA, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Replaces the pixels (same size); re-uploads on the next glId().
    void SetPixels(const uint8_t* rgba);
    /// GL texture name, uploading on the first call in the current context; 0 without GL.
    /// Texture coordinate v = 0 samples the top row (the first row of the pixel data).
    unsigned glId();

private:
    Texture(int width, int height, const uint8_t* rgba, bool smooth);
    void Upload();

    int width_;
    int height_;
    bool smooth_;
    bool repeat_ = false;
    bool dirty_ = true;
    std::vector<uint8_t> pixels_;
    unsigned id_ = 0;
    uint32_t serial_ = 0;
};

}  // namespace eng
