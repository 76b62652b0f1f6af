#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiTexture.h"
#include "engine/ui/UiTypes.h"

namespace eng {

/// One UI vertex in screen pixels (origin bottom-left), GL texture coordinates, a packed RGBA
/// colour and the shading, which the draw list fills in: 0 texture, 1 + d distance-field text
/// grown by d (0..0.45) for outlines.
struct UiVertex {
    Vec2 pos;
    Vec2 uv;
    uint32_t color;
    float shade = 0;
};

/// How the fragment colour is made from the texture.
enum class UiShade : uint8_t {
    Texture,  // texture colour times vertex colour (no texture: plain vertex colour)
    Text,     // single-channel distance field: vertex colour with the glyph's coverage
};

/// Where a draw may show: a screen rectangle, optionally cut to the ellipse inside a rectangle.
struct UiClip {
    bool rectOn = false;
    UiRect rect;
    bool ellipseOn = false;
    UiRect ellipse;

    bool Contains(Vec2 p) const;
    bool operator==(const UiClip& o) const;
};

/// A run of triangles sharing texture and clip (shading is per vertex, so text and shapes from
/// the shared atlas draw in one run).
struct UiDrawCmd {
    std::shared_ptr<UiTexture> texture;
    UiShade shade = UiShade::Texture;
    UiClip clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// The triangles one element (graphic) wrote: indices firstIndex .. firstIndex + indexCount.
struct UiDrawElement {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// The UI of one frame as triangles, in draw order. Graphics append to it; the GL drawer
/// (or a test) reads it back.
class UiDrawList {
public:
    void Clear();
    /// Switches texture, shading and clip; consecutive draws with the same texture and clip
    /// merge. No texture draws plain colour from the shared atlas's white texel.
    void SetState(const std::shared_ptr<UiTexture>& texture, UiShade shade, const UiClip& clip);
    /// How much text drawn from now on is grown, in distance-field units (0 = the glyph itself).
    void SetTextGrowth(float growth) { growth_ = growth; }
    /// Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// Starts the next element: the triangles added from now on are its own (so a cached
    /// canvas can tell which parts of the screen changed since the last frame).
    void BeginElement();

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCmd>& commands() const { return commands_; }
    /// Elements in draw order (the last may have drawn nothing).
    const std::vector<UiDrawElement>& elements() const { return elements_; }

private:
    UiDrawCmd& Current();
    UiVertex Prepare(UiVertex v) const;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCmd> commands_;
    std::vector<UiDrawElement> elements_;
    std::shared_ptr<UiTexture> texture_;
    UiShade shade_ = UiShade::Texture;
    UiClip clip_;
    bool white_ = false;
    float growth_ = 0;
    bool stateChanged_ = true;
};

}  // namespace eng
