#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture;
class RenderTexture;

/// A picture the UI draws: either pixels the UI owns (font atlases, generated panels, images
/// loaded from files), uploaded to GL when first drawn, or an outside GL texture (an engine
/// texture, a render texture's colour buffer) reached through a callback.
class UiTexture {
public:
    enum class Format { RGBA8, R8 };

    /// Copies `pixels` (rows bottom-up is not required: row 0 is the top, as images are stored).
    static std::shared_ptr<UiTexture> FromRGBA(int width, int height, const uint8_t* rgba,
                                               bool smooth = true);
    /// One channel (coverage or distance field); drawn as white with this alpha.
    static std::shared_ptr<UiTexture> FromR8(int width, int height, const uint8_t* values,
                                             bool smooth = true);
    /// An outside texture: `glId` is asked at draw time (0 draws nothing). Size in pixels.
    /// `rowsBottomUp` for textures GL rendered into (their first row is the bottom one).
    static std::shared_ptr<UiTexture> External(int width, int height,
                                               std::function<unsigned()> glId,
                                               bool rowsBottomUp = false);
    /// An engine texture (materials and the UI share it); null in, null out.
    static std::shared_ptr<UiTexture> FromTexture(std::shared_ptr<Texture> texture);
    /// A render texture's colour buffer (the minimap camera's picture); null in, null out.
    static std::shared_ptr<UiTexture> FromRenderTexture(std::shared_ptr<RenderTexture> target);
    /// A PNG/JPEG file through stb_image; null (and a log line) when it cannot be read.
    static std::shared_ptr<UiTexture> Load(const std::string& path, bool smooth = true);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    bool smooth() const { return smooth_; }
    bool external() const { return static_cast<bool>(externalId_); }
    unsigned externalGlId() const { return externalId_ ? externalId_() : 0; }
    /// False for pixels stored top row first (files, generated pictures).
    bool rowsBottomUp() const { return rowsBottomUp_; }
    /// Row 0 is the top row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    /// Call after changing pixels so the GL copy is refreshed on the next draw.
    void MarkChanged() { ++revision_; }
    uint32_t revision() const { return revision_; }
    /// Unique per texture for the life of the process (GL caches key on it).
    uint64_t serial() const { return serial_; }

private:
    UiTexture();
    int width_ = 0, height_ = 0;
    Format format_ = Format::RGBA8;
    bool smooth_ = true;
    bool rowsBottomUp_ = false;
    std::vector<uint8_t> pixels_;
    std::function<unsigned()> externalId_;
    uint32_t revision_ = 1;
    uint64_t serial_;
};

/// A region of a texture with an optional 9-slice border, as images show it.
struct Sprite {
    std::shared_ptr<UiTexture> texture;
    /// Normalised sub-rectangle of the texture (x, y from the texture's bottom-left).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    /// 9-slice border in texture pixels: left, bottom, right, top. All zero = no slicing.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    /// Texture pixels per canvas unit for the border (2 draws the corners at half size).
    float pixelsPerUnit = 1;

    /// The whole of a texture, unsliced.
    static Sprite Of(std::shared_ptr<UiTexture> texture) {
        Sprite s;
        s.texture = std::move(texture);
        return s;
    }
    bool HasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
    float pixelWidth() const { return texture ? (u1 - u0) * texture->width() : 0; }
    float pixelHeight() const { return texture ? (v1 - v0) * texture->height() : 0; }
};

}  // namespace eng
