#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture;
class RenderTexture;

/// A picture the UI draws: an engine texture (pixels the UI owns such as font atlases and
/// generated panels, images loaded from files, or a texture shared with materials) or a render
/// texture's colour buffer (the minimap camera's picture). GL uploads happen in engine/render
/// when it is first drawn.
class UiTexture {
public:
    enum class Format { RGBA8, R8 };

    /// Copies `rgba` (row 0 is the top, as images are stored); null starts opaque white. A
    /// smooth texture filters linearly without mipmaps, as the UI draws at about texel size.
    static std::shared_ptr<UiTexture> FromRGBA(int width, int height, const uint8_t* rgba,
                                               bool smooth = true);
    /// One channel (coverage or distance field); drawn as white with this alpha.
    static std::shared_ptr<UiTexture> FromR8(int width, int height, const uint8_t* values,
                                             bool smooth = true);
    /// An engine texture (materials and the UI share it, with its own filtering); null in,
    /// null out.
    static std::shared_ptr<UiTexture> FromTexture(std::shared_ptr<Texture> texture);
    /// A render texture's colour buffer (the minimap camera's picture); null in, null out.
    static std::shared_ptr<UiTexture> FromRenderTexture(std::shared_ptr<RenderTexture> target);
    /// A PNG/JPEG file through stb_image; null (and a log line) when it cannot be read.
    static std::shared_ptr<UiTexture> Load(const std::string& path, bool smooth = true);

    int width() const;
    int height() const;
    Format format() const;
    bool smooth() const;
    /// False for pixels stored top row first (files, generated pictures); true for a render
    /// texture, whose first row is the bottom one as GL rendered it.
    bool rowsBottomUp() const { return static_cast<bool>(target_); }
    /// Row 0 is the top row; empty for a render texture.
    const std::vector<uint8_t>& pixels() const;
    /// For editing the pixels in place (not for a render texture); call MarkChanged() after.
    std::vector<uint8_t>& mutablePixels();
    /// Call after changing pixels so the GL copy is refreshed on the next draw.
    void MarkChanged();
    /// Increases whenever the pixels may have changed (edited in place); a render texture's
    /// picture changes with every frame its camera draws and is not counted.
    uint64_t changes() const { return changes_; }
    /// The render texture shown, or null for a texture with pixels.
    const std::shared_ptr<RenderTexture>& renderTexture() const { return target_; }
    /// Binds the picture to texture unit `unit` for drawing; false without GL.
    bool Bind(int unit) const;

private:
    UiTexture() = default;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<RenderTexture> target_;
    uint64_t changes_ = 0;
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
