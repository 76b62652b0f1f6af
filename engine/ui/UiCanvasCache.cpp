#include "engine/ui/UiCanvasCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/GpuState.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiGlRenderer.h"

namespace eng {

namespace {

const char* kCompositeVertex = R"(
in vec3 aPos;
uniform vec2 uScreen;
void main() {
    gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The picture holds colour already multiplied by its alpha (the UI blended onto transparent
// black); blended on as such it gives the frame what blending every layer there one by one
// would have. The picture is the frame's size, so the
// fragment's own pixel is the texel to read, without filtering.
const char* kCompositeFragment = R"(
precision mediump float;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texelFetch(uTex, ivec2(gl_FragCoord.xy), 0);
    fragColor = c;
}
)";

/// 64-bit FNV-1a, enough to tell one element's drawing from another's.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
};

void AddVertex(Hash& hash, const UiVertex& v) {
    hash.Add(v.pos);
    hash.Add(v.uv);
    hash.Add(v.color);
    hash.Add(v.shade);
}

void AddRect(Hash& hash, const UiRect& r) {
    hash.Add(r.x);
    hash.Add(r.y);
    hash.Add(r.w);
    hash.Add(r.h);
}

void AddCommand(Hash& hash, const UiDrawCmd& cmd) {
    const UiTexture* texture = cmd.texture.get();
    hash.Add(texture);
    hash.Add(texture ? texture->changes() : 0);
    hash.Add(cmd.shade);
    hash.Add(cmd.clip.rectOn);
    if (cmd.clip.rectOn) AddRect(hash, cmd.clip.rect);
    hash.Add(cmd.clip.ellipseOn);
    if (cmd.clip.ellipseOn) AddRect(hash, cmd.clip.ellipse);
}

}  // namespace

UiCanvasCache::UiCanvasCache() = default;
UiCanvasCache::~UiCanvasCache() = default;

std::vector<UiCanvasCache::Element> UiCanvasCache::Describe(const UiDrawList& list, int width,
                                                            int height) const {
    // Triangles added outside any element still need describing: they become elements of
    // their own.
    std::vector<UiDrawElement> runs;
    uint32_t at = 0;
    for (const UiDrawElement& e : list.elements()) {
        if (e.firstIndex > at) runs.push_back({at, e.firstIndex - at});
        if (e.indexCount > 0) runs.push_back(e);
        at = e.firstIndex + e.indexCount;
    }
    const auto total = static_cast<uint32_t>(list.indices().size());
    if (total > at) runs.push_back({at, total - at});

    const auto& cmds = list.commands();
    const auto& idx = list.indices();
    const auto& verts = list.vertices();
    std::vector<Element> out;
    out.reserve(runs.size());
    uint64_t previous = 0;
    size_t c = 0;
    for (const UiDrawElement& run : runs) {
        Hash hash;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool live = false;
        const UiDrawCmd* current = nullptr;
        for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 3) {
            while (c + 1 < cmds.size() && cmds[c].firstIndex + cmds[c].indexCount <= i) ++c;
            const UiDrawCmd& cmd = cmds[c];
            if (&cmd != current) {
                current = &cmd;
                AddCommand(hash, cmd);
                live = live || (cmd.texture && cmd.texture->renderTexture());
            }
            float tx0 = 1e30f, ty0 = 1e30f, tx1 = -1e30f, ty1 = -1e30f;
            for (uint32_t k = i; k < i + 3 && k < idx.size(); ++k) {
                const UiVertex& v = verts[idx[k]];
                AddVertex(hash, v);
                tx0 = std::min(tx0, v.pos.x), tx1 = std::max(tx1, v.pos.x);
                ty0 = std::min(ty0, v.pos.y), ty1 = std::max(ty1, v.pos.y);
            }
            if (cmd.clip.rectOn) {
                tx0 = std::max(tx0, cmd.clip.rect.x), tx1 = std::min(tx1, cmd.clip.rect.xMax());
                ty0 = std::max(ty0, cmd.clip.rect.y), ty1 = std::min(ty1, cmd.clip.rect.yMax());
            }
            if (tx0 >= tx1 || ty0 >= ty1) continue;  // clipped away or no area
            x0 = std::min(x0, tx0), x1 = std::max(x1, tx1);
            y0 = std::min(y0, ty0), y1 = std::max(y1, ty1);
        }
        // Pixels whose centres the triangles can cover, as tiles.
        auto tile = [](float p, int limit) {
            return std::clamp(static_cast<int>(std::floor(p)), 0, limit) / kTile;
        };
        x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
        x1 = std::min(x1, static_cast<float>(width)), y1 = std::min(y1, static_cast<float>(height));
        Element e{};
        const uint64_t own = hash.h;
        Hash key;
        key.Add(own);
        key.Add(previous);  // the same drawing in another order is a change too
        e.key = key.h;
        previous = own;
        e.live = live;
        if (x0 < x1 && y0 < y1) {
            e.x0 = tile(x0, width);
            e.y0 = tile(y0, height);
            e.x1 = std::min(tilesX_, tile(std::ceil(x1) - 1, width - 1) + 1);
            e.y1 = std::min(tilesY_, tile(std::ceil(y1) - 1, height - 1) + 1);
        }
        out.push_back(e);
    }
    return out;
}

void UiCanvasCache::MarkTiles(std::vector<uint8_t>& tiles, const Element& e) const {
    for (int y = e.y0; y < e.y1; ++y)
        std::fill_n(tiles.begin() + y * tilesX_ + e.x0, std::max(0, e.x1 - e.x0), uint8_t{1});
}

std::vector<UiRect> UiCanvasCache::Rects(const std::vector<uint8_t>& tiles) const {
    struct Run {
        int x0, x1, y0, y1;
    };
    std::vector<Run> done, open;
    for (int y = 0; y < tilesY_; ++y) {
        std::vector<Run> row;
        for (int x = 0; x < tilesX_;) {
            if (!tiles[y * tilesX_ + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tilesX_ && tiles[y * tilesX_ + x]) ++x;
            row.push_back({start, x, y, y + 1});
        }
        // A run spanning the same columns as one of the row above grows that one downwards.
        std::vector<Run> next;
        for (Run& r : row) {
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](const Run& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (above != open.end()) {
                r.y0 = above->y0;
                open.erase(above);
            }
            next.push_back(r);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::vector<UiRect> out;
    out.reserve(done.size());
    for (const Run& r : done) {
        const int x0 = r.x0 * kTile, y0 = r.y0 * kTile;
        const int x1 = std::min(width_, r.x1 * kTile), y1 = std::min(height_, r.y1 * kTile);
        out.push_back({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0)});
    }
    return out;
}

void UiCanvasCache::Composite(const std::vector<UiRect>& rects) {
    if (rects.empty()) return;
    if (!composite_)
        composite_ =
            std::make_unique<ShaderProgram>("ui composite", kCompositeVertex, kCompositeFragment);
    if (!quads_) quads_ = std::make_shared<Mesh>();
    if (!composite_->valid()) return;
    Mesh& mesh = *quads_;
    mesh.vertices.clear();
    mesh.indices.clear();
    for (const UiRect& r : rects) {
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        for (Vec2 p : {r.min(), Vec2(r.xMax(), r.y), r.max(), Vec2(r.x, r.yMax())}) {
            Vertex v;
            v.position = Vec3(p, 0);
            mesh.vertices.push_back(v);
        }
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
        composited_ += static_cast<long>(r.w * r.h);
    }
    mesh.MarkChanged();
    if (!mesh.Bind() || !picture_->BindColor(0)) return;
    composite_->Use();
    composite_->Set("uScreen", Vec2(static_cast<float>(width_), static_cast<float>(height_)));
    composite_->Set("uTex", 0);
    gpu::BlendPremultiplied();
    mesh.DrawRange(0, mesh.indices.size());
    gpu::BlendStraight();
    gpu::Unbind();
}

bool UiCanvasCache::Render(const UiDrawList& list, UiGlRenderer& gl, int width, int height) {
    redrawn_ = composited_ = directPixels_ = 0;
    if (width <= 0 || height <= 0) return false;
    if (!picture_) picture_ = RenderTexture::Create(width, height);
    if (width != width_ || height != height_) {
        picture_->Resize(width, height);
        width_ = width;
        height_ = height;
        tilesX_ = (width + kTile - 1) / kTile;
        tilesY_ = (height + kTile - 1) / kTile;
        valid_ = false;
        lastDirect_.clear();
    }
    const std::vector<Element> now = Describe(list, width, height);
    const size_t tileCount = static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_);
    std::vector<uint8_t> covered(tileCount, 0), dirty(tileCount, valid_ ? 0 : 1),
        live(tileCount, 0);
    for (const Element& e : now) {
        MarkTiles(covered, e);
        if (e.live) MarkTiles(live, e);
    }
    if (lastDirect_.size() != tileCount) lastDirect_.assign(tileCount, 1);
    if (valid_) {
        // Elements drawn in one frame and not the other, matched by what they drew.
        auto order = [](const std::vector<Element>& v) {
            std::vector<const Element*> out;
            for (const Element& e : v) out.push_back(&e);
            std::sort(out.begin(), out.end(),
                      [](const Element* a, const Element* b) { return a->key < b->key; });
            return out;
        };
        const auto before = order(last_), after = order(now);
        size_t i = 0, j = 0;
        while (i < before.size() || j < after.size()) {
            if (j == after.size() || (i < before.size() && before[i]->key < after[j]->key)) {
                MarkTiles(dirty, *before[i++]);
            } else if (i == before.size() || after[j]->key < before[i]->key) {
                MarkTiles(dirty, *after[j++]);
            } else {
                ++i, ++j;
            }
        }
    }
    // Only what shows needs to be right in the picture: a tile nothing covers now is not
    // blended, and whatever covers it later is new there, so its tiles are redrawn then.
    // Tiles under a live element would be drawn into the picture and blended on again every
    // frame: they are drawn straight onto the frame instead and left out of the picture, which
    // is brought up to date there once they stop being live. (Doing the same for tiles that
    // merely changed in consecutive frames, the steering knob's, measured no faster: drawn
    // straight on, all their layers are shaded every frame.)
    std::vector<uint8_t> cached(tileCount, 0);
    const std::vector<uint8_t>& direct = live;
    for (size_t t = 0; t < tileCount; ++t) {
        cached[t] = covered[t] && !direct[t];
        dirty[t] = (dirty[t] || lastDirect_[t]) && cached[t];
    }
    lastDirect_ = direct;
    const std::vector<UiRect> redraw = Rects(dirty);
    if (!redraw.empty()) {
        gpu::TargetScope scope(*picture_);
        if (!scope.ok()) return false;
        for (const UiRect& r : redraw) {
            gpu::SetScissor(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                            static_cast<int>(r.h));
            gpu::ClearTransparent();
            redrawn_ += static_cast<long>(r.w * r.h);
        }
        gpu::ClearScissor();
        gl.Render(list, width, height, redraw);
    }
    last_ = now;
    valid_ = true;
    Composite(Rects(cached));
    const std::vector<UiRect> straight = Rects(direct);
    gl.Render(list, width, height, straight);
    for (const UiRect& r : straight) directPixels_ += static_cast<long>(r.w * r.h);
    return true;
}

}  // namespace eng
