#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace eng {

class Mesh;
class RenderTexture;
class ShaderProgram;
class UiGlRenderer;

/// The UI kept as a picture of its own between frames. Each frame it compares the draw list's
/// elements with the last frame's (their triangles, colours, textures, clips and order); only
/// the screen tiles an element appeared in, left or changed in are cleared and drawn again,
/// into the picture, and the tiles anything covers are blended onto the frame in one cheap
/// pass. An element showing a render texture (the minimap camera's picture) changes without
/// its triangles changing, so the tiles it covers are drawn straight onto every frame instead.
///
/// On a CPU rasteriser this is what makes the HUD cheap: most of it (panels, soft shadows,
/// button faces) stays the same from frame to frame, and copying a pixel costs a fraction of
/// shading it through several overlapping translucent layers.
class UiCanvasCache {
public:
    /// Side of a tile in pixels: what changed is redrawn in whole tiles.
    static constexpr int kTile = 16;

    UiCanvasCache();
    ~UiCanvasCache();
    UiCanvasCache(const UiCanvasCache&) = delete;
    UiCanvasCache& operator=(const UiCanvasCache&) = delete;

    /// Brings the picture up to date with `list` through `gl` and blends it onto the bound
    /// framebuffer (`width` x `height` pixels; context current, blending as for overlays).
    /// False when the picture cannot be made (no GL); the caller then draws the list itself.
    bool Render(const UiDrawList& list, UiGlRenderer& gl, int width, int height);
    /// Forgets the picture: the next frame draws everything again.
    void Invalidate() { valid_ = false; }

    /// Pixels of the last Render: cleared and drawn again in the picture, blended from the
    /// picture onto the frame, and drawn straight onto the frame (under live elements).
    long redrawnPixels() const { return redrawn_; }
    long compositedPixels() const { return composited_; }
    long directPixels() const { return directPixels_; }

private:
    struct Element {
        uint64_t key;        // what it drew, and after what
        int x0, y0, x1, y1;  // covered tiles, x1 / y1 past the end; empty when x0 >= x1
        bool live;
    };
    std::vector<Element> Describe(const UiDrawList& list, int width, int height) const;
    void MarkTiles(std::vector<uint8_t>& tiles, const Element& e) const;
    /// Rectangles (in tiles) covering the set tiles: runs along a row, joined with the rows
    /// below when they span the same columns.
    std::vector<UiRect> Rects(const std::vector<uint8_t>& tiles) const;
    void Composite(const std::vector<UiRect>& rects);

    std::shared_ptr<RenderTexture> picture_;
    std::unique_ptr<ShaderProgram> composite_;
    std::shared_ptr<Mesh> quads_;
    std::vector<Element> last_;
    std::vector<uint8_t> lastDirect_;  // tiles drawn straight onto the last frame
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    bool valid_ = false;
    long redrawn_ = 0, composited_ = 0, directPixels_ = 0;
};

}  // namespace eng
